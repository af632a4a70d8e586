// One file of a copy or move (see copy_job.h).
#include "files/copy_job.h"

#include <utility>

namespace qv {

CopyJob::CopyJob(Dos& dos, std::string source, std::string dest_dir, std::string dest)
    : dos_(dos),
      source_(std::move(source)),
      dest_dir_(std::move(dest_dir)),
      dest_(std::move(dest)) {}

CopyJob::~CopyJob() { abandon(); }

void CopyJob::look() {
  source_id_ = dest_id_ = FileIdentity{};
  bool src_known = dos_.identity(source_.c_str(), source_id_) == dos_error::ok;
  // Any entry in the way counts, a dangling link too; only one is asked who it is (a new
  // destination, the usual case, is looked up once).
  uint16_t attr;
  dest_exists_ = dos_.get_attributes(dest_.c_str(), attr) == dos_error::ok;
  bool dst_known = dest_exists_ && dos_.identity(dest_.c_str(), dest_id_) == dos_error::ok;
  same_ = src_known && dst_known && source_id_ == dest_id_;
}

int CopyJob::rename_source(bool replace) {
  int err = replace ? dos_.rename_over(source_.c_str(), dest_.c_str())
                    : dos_.rename(source_.c_str(), dest_.c_str());
  if (!err) written_ = source_id_;  // a rename keeps the file
  return err;
}

namespace {

// The size of a file by opening it and seeking to its end; 0 when it cannot be opened.
uint64_t size_of(Dos& dos, const std::string& name) {
  uint16_t h;
  if (dos.open(name.c_str(), open_mode::read, h) != dos_error::ok) return 0;
  uint64_t end = 0;
  dos.seek(h, seek_from::end, 0, end);
  dos.close(h);
  return end;
}

}  // namespace

int CopyJob::open_source() {
  if (int err = dos_.open(source_.c_str(), open_mode::read, in_)) {
    in_ = 0;
    return err;
  }
  uint64_t pos = 0;
  dos_.seek(in_, seek_from::end, 0, source_size_);
  dos_.seek(in_, seek_from::start, 0, pos);
  if (dest_exists_) dest_size_ = size_of(dos_, dest_);
  return dos_error::ok;
}

bool CopyJob::room_for_replacing(uint64_t free) const {
  // Refuses only a source larger than both. With 500 bytes over a 300-byte file, 400 free gives
  // false and 600 free gives true; 200 bytes over 300 passes even with none free.
  return !(source_size_ > dest_size_ && source_size_ > free);
}

int CopyJob::begin() {
  copied_ = 0;
  if (int err = dos_.create_temporary(dest_dir_.c_str(), out_)) {
    out_ = 0;
    return err;
  }
  return dos_error::ok;
}

CopyStep CopyJob::step() {
  // One byte more than the source should still hold: a source that grew is found at its
  // old end, one that shrank before it.
  const uint64_t left = source_size_ - copied_;
  const uint32_t want = left < kStepBytes ? static_cast<uint32_t>(left) + 1 : kStepBytes;
  uint32_t n = 0;
  bool full = false;
  int err = dos_.transfer(in_, out_, want, n, full);
  copied_ += n;
  if (err || full) {
    abandon();
    if (full) return CopyStep::disk_full;
    return err == dos_error::read_fault ? CopyStep::read_error : CopyStep::write_error;
  }
  if (copied_ > source_size_ || (n < want && copied_ < source_size_)) {
    abandon();  // changed while it was copied: what was read is no copy of it
    return CopyStep::read_error;
  }
  return n < want ? CopyStep::whole : CopyStep::more;
}

int CopyJob::finish(bool new_time) {
  int err = dos_.copy_stamp(in_, out_, !new_time);
  if (err) {
    abandon();
    return err;
  }
  // Who the copy is, asked of its handle: the name it is about to get need not be looked
  // up again in a directory that has just changed.
  FileIdentity copy;
  bool known = dos_.handle_identity(out_, copy) == dos_error::ok;
  err = dos_.place_temporary(out_, dest_.c_str());
  out_ = 0;  // closed either way, and the temporary file placed or gone
  if (err) {
    abandon();
    return err;
  }
  committed_ = true;
  close_all();
  if (known)
    written_ = copy;
  else
    dos_.identity(dest_.c_str(), written_);
  return dos_error::ok;
}

void CopyJob::close_all() {
  if (in_) dos_.close(in_);
  if (out_) dos_.close(out_);
  in_ = out_ = 0;
}

// Closing the temporary file's handle removes it.
void CopyJob::abandon() { close_all(); }

int CopyJob::remove_source() {
  if (!committed_) return dos_error::access_denied;
  close_all();
  return dos_.remove(source_.c_str());
}

}  // namespace qv
