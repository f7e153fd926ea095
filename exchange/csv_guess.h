#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace dalvo {
class TDalvoDB;
}

// What the first lines of a CSV or text file tell before the person has
// chosen anything: the delimiter its rows are cut at, and the column types a
// header row names. The import dialog proposes them; the person can change
// them.
namespace ExportUtils {

// The delimiter of a file's text: of ";", ",", the tab and "|", the one that
// cuts most of its first 20 lines (outside quotes) into one and the same
// number of cells, at least two; on a tie the one giving more cells. None
// when no candidate cuts the lines alike.
std::optional<QChar> GuessCsvDelimiter(QStringView text);

// The column types a header row names, one per cell: a cell whose text
// (without regard to case, blanks at its ends and a trailing ":") is the
// caption of an import column type or a usual word for it ("Memo",
// "Description", "Withdrawal" ...) gets that type, each type once; the other
// cells -1. Empty when fewer than two cells name a type: the row is no
// header.
std::vector<int> CsvColumnTypesOfHeader(const QStringList& cells, const dalvo::TDalvoDB& db);

}  // namespace ExportUtils
