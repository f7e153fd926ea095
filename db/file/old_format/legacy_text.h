#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dalvo {

// The Windows code page the 8-bit texts of old files are read in: 1251 when
// the environment says so, 1252 otherwise. The one place that choice is made.
int LegacyTextCodePage();

// 8-bit text of a Windows code page (1251 or 1252; any other reads as 1252)
// as UTF-16. A byte the code page leaves undefined becomes the code unit of
// the same value, as Windows converts it.
std::u16string DecodeLegacyText(std::string_view bytes, int codePage);

// The text of an old 8-bit text block: the bytes up to the first zero, and
// never the data's last byte; in the legacy code page.
std::u16string ReadNarrowTextBlock(const std::vector<uint8_t>& data);
// The text of an old UTF-16 text block: whole code units up to the first
// zero unit or the end of the data.
std::u16string ReadWideTextBlock(const std::vector<uint8_t>& data);

}  // namespace dalvo
