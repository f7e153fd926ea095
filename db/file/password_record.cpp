/*
 * Makes and checks password records. MakePasswordRecord draws a random salt, derives an Argon2id
 * key from the password's UTF-16LE bytes, packs salt then key into a 48-byte payload and spreads
 * it over 12-bit code units after the marker and scheme. VerifyPassword decodes that payload,
 * derives a key from the typed text with the stored salt and compares the two keys in constant
 * time. Values without the marker go to VerifyLegacy instead.
 */
#include "db/file/password_record.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <vector>

namespace dalvo {

namespace {

// Scheme 1: Argon2id 1.3 with fixed work limits (kept here, not taken from
// the library, so a record made today verifies with any later library).
constexpr char16_t kSchemeArgon2id1 = 1;
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = size_t{32} << 20;
constexpr size_t kSaltBytes = 16;
constexpr size_t kKeyBytes = 32;
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);

constexpr char16_t kUnitOffset = 0x4000;
constexpr int kBitsPerUnit = 12;
constexpr size_t kPayloadBytes = kSaltBytes + kKeyBytes;
// 48 payload bytes hold 384 bits, which make 32 units of 12 bits; with the marker and scheme units
// that gives the 34 units checked below.
constexpr size_t kPayloadUnits = kPayloadBytes * 8 / kBitsPerUnit;
static_assert(kPayloadBytes * 8 % kBitsPerUnit == 0);
static_assert(kPasswordRecordLength == 2 + kPayloadUnits);

using TPayload = std::array<uint8_t, kPayloadBytes>;
using TKey = std::array<uint8_t, kKeyBytes>;

bool SodiumReady() {
  // sodium_init runs once, on the first call, and its outcome is kept, so a failed start makes
  // every later call return false.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The password's UTF-16LE bytes: what is hashed or compared.
std::vector<uint8_t> PasswordBytes(std::u16string_view password) {
  std::vector<uint8_t> bytes;
  bytes.reserve(password.size() * 2);
  for (char16_t unit : password) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

bool DeriveKey(std::u16string_view password, const uint8_t* salt, TKey& key) {
  if (!SodiumReady()) return false;
  std::vector<uint8_t> bytes = PasswordBytes(password);
  // An empty password still needs a valid pointer.
  bytes.reserve(1);
  int status =
      crypto_pwhash(key.data(), key.size(), reinterpret_cast<const char*>(bytes.data()),
                    bytes.size(), salt, kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13);
  // The password bytes are wiped before the vector frees them; the caller clears the key.
  sodium_memzero(bytes.data(), bytes.size());
  return status == 0;
}

// Three bytes become two units of 12 bits.
void EncodePayload(const TPayload& payload, std::u16string& out) {
  for (size_t i = 0; i < kPayloadBytes; i += 3) {
    // Example: bytes 0x12, 0x34, 0x56 give bits 0x123456 and units 0x4123 and 0x4456; 48 bytes
    // take 16 such steps.
    uint32_t bits = payload[i] << 16 | payload[i + 1] << 8 | payload[i + 2];
    out.push_back(static_cast<char16_t>(kUnitOffset + (bits >> 12)));
    out.push_back(static_cast<char16_t>(kUnitOffset + (bits & 0xFFF)));
  }
}

bool DecodePayload(std::u16string_view units, TPayload& payload) {
  if (units.size() != kPayloadUnits) return false;
  for (char16_t unit : units) {
    // Every unit must lie in 0x4000 to 0x4FFF, so each decoded value fits in 12 bits.
    if (unit < kUnitOffset || unit > kUnitOffset + 0xFFF) return false;
  }
  for (size_t i = 0, u = 0; i < kPayloadBytes; i += 3, u += 2) {
    uint32_t bits = uint32_t(units[u] - kUnitOffset) << 12 | uint32_t(units[u + 1] - kUnitOffset);
    payload[i] = static_cast<uint8_t>(bits >> 16);
    payload[i + 1] = static_cast<uint8_t>(bits >> 8);
    payload[i + 2] = static_cast<uint8_t>(bits);
  }
  return true;
}

bool VerifyLegacy(std::u16string_view stored, std::u16string_view typed) {
  // Unequal lengths fail at once, so the comparison below never reads past b.
  if (stored.size() != typed.size() || !SodiumReady()) return false;
  std::vector<uint8_t> a = PasswordBytes(stored);
  std::vector<uint8_t> b = PasswordBytes(typed);
  return a.empty() || sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::u16string MakePasswordRecord(std::u16string_view password) {
  if (password.empty() || !SodiumReady()) return {};
  TPayload payload{};
  // Only the first 16 bytes get the salt; the derived key fills the other 32.
  randombytes_buf(payload.data(), kSaltBytes);
  TKey key{};
  if (!DeriveKey(password, payload.data(), key)) return {};
  std::copy(key.begin(), key.end(), payload.begin() + kSaltBytes);
  std::u16string record{kPasswordRecordMarker, kSchemeArgon2id1};
  EncodePayload(payload, record);
  sodium_memzero(key.data(), key.size());
  return record;
}

bool IsPasswordRecord(std::u16string_view stored) {
  return !stored.empty() && stored.front() == kPasswordRecordMarker;
}

bool VerifyPassword(std::u16string_view stored, std::u16string_view typed) {
  if (stored.empty()) return true;
  if (!IsPasswordRecord(stored)) return VerifyLegacy(stored, typed);
  TPayload payload{};
  // The length check keeps stored[1] in range for a bare marker; a scheme other than 1, or units
  // that do not decode to 48 bytes, admit nothing.
  if (stored.size() < 2 || stored[1] != kSchemeArgon2id1 ||
      !DecodePayload(stored.substr(2), payload)) {
    return false;
  }
  TKey key{};
  if (!DeriveKey(typed, payload.data(), key)) return false;
  bool same = sodium_memcmp(key.data(), payload.data() + kSaltBytes, kKeyBytes) == 0;
  sodium_memzero(key.data(), key.size());
  return same;
}

}  // namespace dalvo
