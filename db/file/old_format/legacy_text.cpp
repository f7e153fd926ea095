/*
 * Turns old text blocks into UTF-16. Bytes of 8-bit blocks go through a 256-entry table per code
 * page, built from iconv; both tables are built together, once, on first use, and later calls only
 * read them. Wide blocks are decoded unit by unit.
 */
#include "db/file/old_format/legacy_text.h"

#include <iconv.h>

#include <array>
#include <mutex>

#include "db/entries/environment.h"
#include "db/entries/record_image.h"

namespace dalvo {

namespace {

using TCodePageTable = std::array<char16_t, 256>;

// The UTF-16 unit of every byte of a single-byte code page, asked of iconv
// one byte at a time. Bytes iconv cannot convert, and every byte when the
// code page is not available at all, keep their own value.
TCodePageTable BuildTable(const char* codePageName) {
  TCodePageTable table{};
  for (size_t byte = 0; byte < table.size(); ++byte) table[byte] = static_cast<char16_t>(byte);
  iconv_t converter = iconv_open("UTF-16LE", codePageName);
  // With no converter, every byte maps to itself.
  if (converter == reinterpret_cast<iconv_t>(-1)) return table;
  for (size_t byte = 0; byte < table.size(); ++byte) {
    char in = static_cast<char>(byte);
    char out[4] = {};
    char* inPtr = &in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    // Clears any shift state the previous byte left, so each byte converts on its own.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    // A byte is taken only when it gives exactly one UTF-16 unit, that is two of the four output
    // bytes used; a byte giving none or a surrogate pair keeps its own value.
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
        inLeft == 0 && outLeft == 2) {
      table[byte] = static_cast<char16_t>(DecodeU16(reinterpret_cast<uint8_t*>(out)));
    }
  }
  iconv_close(converter);
  return table;
}

const TCodePageTable& TableFor(int codePage) {
  static std::once_flag once;
  static TCodePageTable cyrillic;
  static TCodePageTable western;
  std::call_once(once, [] {
    cyrillic = BuildTable("CP1251");
    western = BuildTable("CP1252");
  });
  // Any code page but 1251 uses the CP1252 table.
  return codePage == 1251 ? cyrillic : western;
}

}  // namespace

int LegacyTextCodePage() { return Env().LegacyCodePage() == 1251 ? 1251 : 1252; }

std::u16string DecodeLegacyText(std::string_view bytes, int codePage) {
  const TCodePageTable& table = TableFor(codePage);
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) text.push_back(table[static_cast<uint8_t>(byte)]);
  return text;
}

std::u16string ReadNarrowTextBlock(const std::vector<uint8_t>& data) {
  size_t length = 0;
  // The scan stops before the last byte: data {'A','B'} with no zero gives "A", and empty data
  // gives "".
  const size_t limit = data.empty() ? 0 : data.size() - 1;
  while (length < limit && data[length] != 0) ++length;
  std::string_view bytes(reinterpret_cast<const char*>(data.data()), length);
  return DecodeLegacyText(bytes, LegacyTextCodePage());
}

std::u16string ReadWideTextBlock(const std::vector<uint8_t>& data) {
  std::u16string text;
  // A trailing odd byte is never read.
  for (size_t at = 0; at + 1 < data.size(); at += 2) {
    char16_t unit = static_cast<char16_t>(DecodeU16(&data[at]));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace dalvo
