/*
 * Write copies the caller's bytes into a 1 MiB input buffer, and each time that buffer fills,
 * Deflate runs zlib over it and writes every output chunk produced to the underlying stream.
 * Finish deflates whatever is still pending with Z_FINISH, ending the stream. A zlib stream error
 * or a short write clears ok_, after which Write returns 0 and Finish returns false. The
 * destructor only frees the zlib state, so the stream is complete only after Finish succeeds.
 */
#include "db/file/deflating_output_stream.h"

#include <algorithm>
#include <cstring>

namespace dalvo {

namespace {

// Large chunks keep the calls into zlib and the writes to disk few.
constexpr size_t kInputChunk = size_t{1} << 20;
constexpr size_t kOutputChunk = size_t{1} << 20;

}  // namespace

TDeflatingOutputStream::TDeflatingOutputStream(IOutputStream& out, int level)
    : out_(out), input_(kInputChunk), output_(kOutputChunk) {
  // ready_ tells the destructor whether deflateEnd has state to free; a failed init also leaves
  // ok_ false, so every Write returns 0.
  ready_ = deflateInit(&zs_, level) == Z_OK;
  ok_ = ready_;
}

TDeflatingOutputStream::~TDeflatingOutputStream() {
  if (ready_) deflateEnd(&zs_);
}

uint32_t TDeflatingOutputStream::Write(const void* buffer, uint32_t count) {
  if (!ok_) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    // Only the free room in input_ is taken per pass; a 3 MiB write into an empty buffer fills and
    // deflates it three times.
    const size_t take = std::min<size_t>(count - done, input_.size() - pending_);
    std::memcpy(input_.data() + pending_, bytes + done, take);
    pending_ += take;
    done += static_cast<uint32_t>(take);
    if (pending_ == input_.size() && !Deflate(Z_NO_FLUSH)) return 0;
  }
  // The position advances by the whole count only once every byte has been buffered.
  taken_ += count;
  return count;
}

bool TDeflatingOutputStream::Deflate(int flush) {
  zs_.next_in = input_.data();
  zs_.avail_in = static_cast<uInt>(pending_);
  int status = Z_OK;
  do {
    zs_.next_out = output_.data();
    zs_.avail_out = static_cast<uInt>(output_.size());
    status = deflate(&zs_, flush);
    if (status == Z_STREAM_ERROR) {
      ok_ = false;
      return false;
    }
    const uint32_t produced = static_cast<uint32_t>(output_.size() - zs_.avail_out);
    if (produced > 0 && out_.Write(output_.data(), produced) != produced) {
      ok_ = false;
      return false;
    }
  } while (zs_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  pending_ = 0;
  return true;
}

bool TDeflatingOutputStream::Finish() {
  if (!ok_) return false;
  return Deflate(Z_FINISH);
}

}  // namespace dalvo
