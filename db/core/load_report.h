#pragma once

#include <cstdint>

namespace dalvo {

// How a load of a record stream went. The load keeps whatever it read before
// a damaged record; this tells the caller whether the stream was read to its
// end, and if not, where and why it stopped.
struct TLoadReport {
  enum class TStop : uint8_t {
    kEndOfStream,       // read to the end
    kCutHeader,         // fewer than 40 bytes left for a header
    kCutText,           // a text record's characters run past the end
    kCutRecord,         // a record's body runs past the end
    kUnreadableRecord,  // its class refused the body (unknown version, too short)
  };

  TStop stop = TStop::kEndOfStream;
  // Position of the record where the load stopped, and its type code and
  // format version (0 for a cut header).
  uint64_t stopOffset = 0;
  uint32_t stopTypeCode = 0;
  uint32_t stopVersion = 0;
  // Records handled, whether kept, merged or dropped by the merge rules.
  uint64_t recordsRead = 0;
  // Records passed over: type codes without a class, and records under id 0.
  uint64_t recordsSkipped = 0;
  // Incoming entries not merged because the local entry of that id is of
  // another class.
  uint64_t classConflicts = 0;
  // User entries and their deletion records left out on request.
  uint64_t usersPassedOver = 0;

  bool StoppedEarly() const { return stop != TStop::kEndOfStream; }
  // Everything in the stream was understood.
  bool Complete() const { return !StoppedEarly() && recordsSkipped == 0; }
};

}  // namespace dalvo
