// ovdtool: drives the database engine from the command line, for tests that
// need several processes working on one database file.
//
//   ovdtool dump FILE                 header fields, entries, texts, deletions
//   ovdtool open FILE [PASSWORD]      open status, damage, password check
//   ovdtool resave IN OUT             open IN, save it as OUT
//   ovdtool churn FILE TAG COUNT      add, change and delete payees, saving
//                                     after each step
//   ovdtool hang-save FILE            add a payee and save, stopping for good
//                                     just before the file is replaced
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "db/file/file.h"

namespace {

using dalvo::TDataBase;

int Usage() {
  std::cerr << "usage: ovdtool dump FILE | open FILE [PASSWORD] | resave IN OUT |"
               " churn FILE TAG COUNT | hang-save FILE\n";
  return 2;
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0) cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra && i + k < text.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-8 with backslash, line feed and carriage return escaped; a lone
// surrogate becomes U+FFFD.
std::string EscapedUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit == u'\\') {
      out += "\\\\";
    } else if (unit == u'\n') {
      out += "\\n";
    } else if (unit == u'\r') {
      out += "\\r";
    } else if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

// A database whose save can be made to stop for good just before the
// temporary file replaces the database file.
class ToolDataBase : public TDataBase {
 public:
  bool hangBeforeReplace = false;

 protected:
  void BeforeReplace(const std::filesystem::path&) override {
    if (!hangBeforeReplace) return;
    std::cout << "replacing" << std::endl;
    for (;;) pause();
  }
};

int Dump(const std::string& file) {
  ToolDataBase db;
  int status = db.Open(file);
  std::cout << "open " << status << "\n";
  if (!db.IsOpen()) return 1;
  const dalvo::TDBHeader& h = db.DbHeader();
  std::cout << "header id=" << h.databaseId << " stamp=" << h.stamp << " mark=" << h.creationMark
            << " weekstart=" << int(h.firstDayOfWeek) << " currency=" << h.defaultCurrencyId
            << " account=" << h.accountsPanelItemId << " period=" << h.periodFirstDay.DayNumber()
            << ".." << h.periodLastDay.DayNumber() << " passwordlength=" << int(h.passwordLength)
            << " passwordstamp=" << h.passwordStamp << "\n";
  for (int i = 0; i < dalvo::kTextSlotCount; ++i) {
    std::cout << "slot " << i << " id=" << db.TextSlots()[i].textId
              << " stamp=" << db.TextSlots()[i].stamp << "\n";
  }
  std::map<uint64_t, const dalvo::TBaseEntry*> entries;
  for (uint8_t table = 0; table < dalvo::kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) entries[id] = entry.get();
  }
  for (const auto& [id, entry] : entries) {
    const dalvo::THeader& e = entry->header;
    std::cout << e.typeCode << " " << e.id << " " << e.stamp << " " << e.ownerId << " "
              << int(e.hidden) << " " << int(e.readOnly) << "\n";
  }
  for (const auto* pooled : dalvo::InIdOrder(db.TextPool())) {
    const dalvo::TPoolText& text = pooled->value;
    std::cout << "text " << pooled->id << " " << text.stamp << " " << EscapedUtf8(text.text)
              << "\n";
  }
  for (const auto& [id, deletion] : db.DeletedEntries()) {
    std::cout << "deleted " << id << " " << deletion.stamp << " " << deletion.version << "\n";
  }
  return 0;
}

int OpenCheck(const std::string& file, const char* password) {
  ToolDataBase db;
  int status = db.Open(file);
  std::cout << "open " << status << "\n";
  std::cout << "stopped-early " << (db.OpenReport().StoppedEarly() ? 1 : 0) << "\n";
  std::cout << "damaged " << (db.OpenedDamaged() ? 1 : 0) << "\n";
  if (password) {
    std::cout << "password " << (db.VerifyPassword(FromUtf8(password)) ? 1 : 0) << "\n";
  }
  return 0;
}

int Resave(const std::string& in, const std::string& out) {
  ToolDataBase db;
  int opened = db.Open(in);
  std::cout << "open " << opened << "\n";
  std::cout << "save " << int(db.SaveAs(out)) << "\n";
  return 0;
}

uint64_t AddPayee(TDataBase& db, const std::u16string& name) {
  db.NewUndoStep(dalvo::kUndoAdd);
  auto payee = std::make_unique<dalvo::TCategory>();
  payee->name = name;
  payee->parentId = dalvo::TCategory::kRootPayees;
  return db.AddEntry(std::move(payee), TDataBase::NewId());
}

bool RenamePayee(TDataBase& db, uint64_t id, const std::u16string& name) {
  const auto* stored = dynamic_cast<const dalvo::TCategory*>(db.GetEntry(id, dalvo::kTableGeneral));
  if (!stored) return false;
  db.NewUndoStep(dalvo::kUndoEdit);
  auto copy = std::make_unique<dalvo::TCategory>(*stored);
  copy->LoadTexts(db);
  copy->name = name;
  return db.UpdateEntry(std::move(copy));
}

std::u16string NameIn(const TDataBase& db, uint64_t id) {
  const auto* stored = dynamic_cast<const dalvo::TCategory*>(db.GetEntry(id, dalvo::kTableGeneral));
  return stored ? db.TextOf(stored->nameTextId) : std::u16string();
}

// Each step adds a payee; every third renames the payee of the step before
// and every fourth deletes the one of two steps before; then it saves.
// Before each save the file on disk is read on its own: every payee of this
// process that an earlier successful save wrote must still be there under
// its name, or another process dropped it ("lost").
int Churn(const std::string& file, const std::string& tag, int count) {
  ToolDataBase db;
  int opened = db.Open(file);
  std::cout << "open " << opened << std::endl;
  if (opened != 0) return 1;
  std::map<uint64_t, std::u16string> live;   // this process's payees and names
  std::map<uint64_t, std::u16string> saved;  // as the last successful save wrote them
  std::vector<uint64_t> added;
  for (int i = 0; i < count; ++i) {
    if (!saved.empty()) {
      ToolDataBase disk;
      disk.Open(file);
      for (const auto& [id, name] : saved) {
        if (NameIn(disk, id) != name) std::cout << "lost " << id << std::endl;
      }
    }
    std::u16string name = FromUtf8(tag + "-" + std::to_string(i));
    uint64_t id = AddPayee(db, name);
    added.push_back(id);
    live[id] = name;
    std::cout << "added " << id << std::endl;
    if (i % 3 == 2 && live.count(added[i - 1]) != 0) {
      std::u16string renamed = live[added[i - 1]] + u" renamed";
      if (RenamePayee(db, added[i - 1], renamed)) {
        live[added[i - 1]] = renamed;
        std::cout << "renamed " << added[i - 1] << std::endl;
      }
    }
    if (i % 4 == 3 && live.count(added[i - 2]) != 0) {
      db.NewUndoStep(dalvo::kUndoDelete);
      if (db.DeleteEntry(dalvo::kTableGeneral, added[i - 2], true)) {
        live.erase(added[i - 2]);
        std::cout << "deleted " << added[i - 2] << std::endl;
      }
    }
    int status = db.Save(false);
    std::cout << "save " << status << std::endl;
    if (status == 0) saved = live;
  }
  return 0;
}

int HangSave(const std::string& file) {
  ToolDataBase db;
  int opened = db.Open(file);
  std::cout << "open " << opened << std::endl;
  if (opened != 0) return 1;
  AddPayee(db, u"never saved");
  db.hangBeforeReplace = true;
  std::cout << "save " << int(db.Save(false)) << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit makes writes fail instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 3) return Usage();
  std::string command = argv[1];
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "open" && (argc == 3 || argc == 4)) {
    return OpenCheck(argv[2], argc == 4 ? argv[3] : nullptr);
  }
  if (command == "resave" && argc == 4) return Resave(argv[2], argv[3]);
  if (command == "churn" && argc == 5) return Churn(argv[2], argv[3], std::atoi(argv[4]));
  if (command == "hang-save" && argc == 3) return HangSave(argv[2]);
  return Usage();
}
