/*
 * Checks the text form of attached file paths and how it is read back. Join writes each path
 * followed by ";": a path under the database folder becomes "." plus the rest, a path on the
 * program's drive gets a leading ":" in place of its drive, and any other path stays whole. Split
 * and Resolve turn each entry back into a full path against a TPlaces, so files stored relative to
 * a moved folder or drive move with it. CheckOpen sorts a path into open at once, ask first, or
 * missing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/editor/attached_files.h"

using namespace AttachedFiles;

namespace {

// The database folder keeps its trailing slash; the program lies on C:, so C: is the drive whose
// paths are stored drive-relative.
const TPlaces kHome{QStringLiteral("D:/Money/"), QStringLiteral("C:/Program/orvella")};

TEST(AttachedFileText, KeepsFilesBesideTheDatabaseAndOnTheProgramsDriveRelative) {
  const QStringList paths = {QStringLiteral("D:/Money/Scans/r1.pdf"),
                             QStringLiteral("C:/Docs/x.pdf"), QStringLiteral("E:/y.txt")};
  const QString text = Join(paths, kHome);
  // D:/Money/Scans/r1.pdf loses its folder prefix and becomes .Scans/r1.pdf, C:/Docs/x.pdf loses
  // its drive letter and becomes ::/Docs/x.pdf, and the E: path fits neither rule, so it stays
  // whole; the last entry gets a separator too.
  EXPECT_EQ(text, QStringLiteral(".Scans/r1.pdf;::/Docs/x.pdf;E:/y.txt;"));

  QStringList back;
  for (const QString& entry : Split(text)) back << Resolve(entry, kHome);
  EXPECT_EQ(back, paths);

  // The database folder and the program moved to other drives.
  const TPlaces moved{QStringLiteral("F:/Money/"), QStringLiteral("G:/orvella")};
  QStringList there;
  for (const QString& entry : Split(text)) there << Resolve(entry, moved);
  // The "." entry now resolves under F:/Money/, the drive-relative one takes the program's new
  // drive G:, and the absolute E: path is untouched.
  EXPECT_EQ(there, (QStringList{"F:/Money/Scans/r1.pdf", "G:/Docs/x.pdf", "E:/y.txt"}));
}

TEST(AttachedFileText, ReadsEntriesAndWindowsSeparators) {
  struct Case {
    QString text;
    int entries;
  };
  for (const Case& c :
       {Case{"a;b", 2}, Case{"a;b;", 2}, Case{";;", 0}, Case{"", 0}, Case{"a;;b", 2}}) {
    EXPECT_EQ(Split(c.text).size(), c.entries) << c.text.toStdString();
  }
  const TPlaces linux{QStringLiteral("/home/ann/Money/"), QStringLiteral("/usr/bin/orvella")};
  // A backslash in a stored entry is read as a folder separator.
  EXPECT_EQ(Resolve(QStringLiteral(".Scans\\r1.pdf"), linux),
            QStringLiteral("/home/ann/Money/Scans/r1.pdf"));
  // On one tree every path outside the database folder is drive-relative,
  // and reads back the same.
  EXPECT_EQ(StoredForm(QStringLiteral("/srv/x.pdf"), linux), QStringLiteral(":srv/x.pdf"));
  EXPECT_EQ(Resolve(QStringLiteral(":srv/x.pdf"), linux), QStringLiteral("/srv/x.pdf"));
}

TEST(AttachedFileText, CaseDiffersOrNoDatabaseMeansNoFolderRelativeForm) {
  // The folder prefix match is case-sensitive, so D:/money/ is not D:/Money/; D: is not the
  // program's drive either, so the path stays whole.
  EXPECT_EQ(StoredForm(QStringLiteral("D:/money/a.pdf"), kHome), QStringLiteral("D:/money/a.pdf"));
  const TPlaces noFile{QString(), QStringLiteral("C:/Program/orvella")};
  EXPECT_EQ(StoredForm(QStringLiteral("D:/Money/a.pdf"), noFile), QStringLiteral("D:/Money/a.pdf"));
  // With no database folder no path gets the "." form, and a "." entry resolves to its bare
  // remainder.
  EXPECT_EQ(Resolve(QStringLiteral(".Scans/a.pdf"), noFile), QStringLiteral("Scans/a.pdf"));
  // ";" separates the entries, so a path holding it cannot be stored; a space can.
  EXPECT_FALSE(CanBeStored(QStringLiteral("/tmp/a;b.pdf")));
  EXPECT_TRUE(CanBeStored(QStringLiteral("/tmp/a b.pdf")));
  EXPECT_EQ(PlacesFor(QStringLiteral("/home/ann/Money/home.ovd")).databaseFolder,
            QStringLiteral("/home/ann/Money/"));
}

TEST(AttachedFileOpening, OnlyExistingFilesOpenAndProgramsAskFirst) {
  QTemporaryDir dir;
  auto make = [&dir](const QString& name, bool executable) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
  };
  EXPECT_EQ(CheckOpen(make(QStringLiteral("scan.pdf"), false)), kOpen);
  EXPECT_EQ(CheckOpen(make(QStringLiteral("run.sh"), true)), kAskFirst);
  // Not executable, yet this mixed-case name ending alone makes it ask first.
  EXPECT_EQ(CheckOpen(make(QStringLiteral("app.Desktop"), false)), kAskFirst);
  // A folder, a missing file and an empty path all count as missing.
  EXPECT_EQ(CheckOpen(dir.path()), kMissing);
  EXPECT_EQ(CheckOpen(dir.filePath(QStringLiteral("gone.pdf"))), kMissing);
  EXPECT_EQ(CheckOpen(QString()), kMissing);
}

}  // namespace
