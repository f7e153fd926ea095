// Collects every text the program shows through the localisation kit, written
// in the code as GetLocalizedText(<id>, QStringLiteral("<English text>")), and
// writes them as a language file: one line per id, ascending, `id="text"`,
// UTF-8 with a byte-order mark.
//
// Usage: collect_texts <output file> <source folder>...
//
// An id given two different texts is reported and left out, so each place
// shows its own English text; its texts are written as comment lines
// `;id="text"` instead, one per text, which the program skips and a
// translation answers with one text for all those places. A text holding a
// line break cannot stand in a language file and is reported and left out.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TText {
  std::string text;  // UTF-8
  std::string where;
  // Every text the id is given, the first one first, when there are several.
  std::vector<std::string> conflicting;
};

void SkipBlanks(const std::string& s, size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
}

bool Expect(const std::string& s, size_t& at, const std::string& word) {
  SkipBlanks(s, at);
  if (s.compare(at, word.size(), word) != 0) return false;
  at += word.size();
  return true;
}

// One C++ string literal at `at`; false when there is none. Sets newline when
// the literal holds a line break.
bool ReadLiteral(const std::string& s, size_t& at, std::string& out, bool& newline) {
  SkipBlanks(s, at);
  if (at >= s.size() || s[at] != '"') return false;
  ++at;
  while (at < s.size() && s[at] != '"') {
    char c = s[at++];
    if (c == '\\' && at < s.size()) {
      const char e = s[at++];
      switch (e) {
        case 'n':
        case 'r':
          newline = true;
          continue;
        case 't':
          c = '\t';
          break;
        default:
          c = e;  // \" \\ \'
      }
    }
    out += c;
  }
  if (at >= s.size()) return false;
  ++at;
  return true;
}

void Scan(const fs::path& file, std::map<unsigned long, TText>& texts, int& problems) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string s = buffer.str();
  const std::string call = "GetLocalizedText(";
  for (size_t found = s.find(call); found != std::string::npos; found = s.find(call, found + 1)) {
    // Not a declaration or another name ending so.
    if (found > 0 &&
        (std::isalnum(static_cast<unsigned char>(s[found - 1])) || s[found - 1] == '_'))
      continue;
    size_t at = found + call.size();
    SkipBlanks(s, at);
    const size_t digits = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    if (at == digits) continue;
    const unsigned long id = std::stoul(s.substr(digits, at - digits));
    if (!Expect(s, at, ",") || !Expect(s, at, "QStringLiteral(")) continue;
    std::string text;
    bool newline = false;
    bool any = false;
    while (ReadLiteral(s, at, text, newline)) any = true;
    if (!any || !Expect(s, at, ")")) continue;
    const size_t line =
        static_cast<size_t>(std::count(s.begin(), s.begin() + static_cast<long>(found), '\n')) + 1;
    const std::string where = file.string() + ":" + std::to_string(line);
    if (newline) {
      std::fprintf(stderr, "%s: text %lu holds a line break\n", where.c_str(), id);
      ++problems;
      continue;
    }
    const auto known = texts.find(id);
    if (known == texts.end()) {
      texts[id] = TText{text, where, {}};
    } else if (known->second.text != text) {
      std::fprintf(stderr, "%s: text %lu is \"%s\" here but \"%s\" at %s\n", where.c_str(), id,
                   text.c_str(), known->second.text.c_str(), known->second.where.c_str());
      std::vector<std::string>& all = known->second.conflicting;
      if (all.empty()) all.push_back(known->second.text);
      if (std::find(all.begin(), all.end(), text) == all.end()) all.push_back(text);
      ++problems;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: collect_texts <output file> <source folder>...\n");
    return 2;
  }
  std::vector<fs::path> files;
  for (int k = 2; k < argc; ++k) {
    if (!fs::is_directory(argv[k])) continue;
    for (const auto& entry : fs::recursive_directory_iterator(argv[k])) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::map<unsigned long, TText> texts;
  int problems = 0;
  for (const fs::path& file : files) Scan(file, texts, problems);

  fs::create_directories(fs::path(argv[1]).parent_path());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "\xEF\xBB\xBF";
  out << "; The program's texts in English, by text id; made by the build from the code.\r\n";
  out << "; A translation is a copy of this file with the texts in quotes translated.\r\n";
  out << "; An id the code gives several texts stands in comment lines, one per text:\r\n";
  out << "; each place shows its own in English; a translation gives the id one text.\r\n";
  for (const auto& [id, text] : texts) {
    if (text.conflicting.empty()) {
      out << id << "=\"" << text.text << "\"\r\n";
    } else {
      for (const std::string& each : text.conflicting)
        out << ';' << id << "=\"" << each << "\"\r\n";
    }
  }
  if (!out) {
    std::fprintf(stderr, "collect_texts: cannot write %s\n", argv[1]);
    return 1;
  }
  if (problems != 0) std::fprintf(stderr, "collect_texts: %d texts reported\n", problems);
  return 0;
}
