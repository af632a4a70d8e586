// zlib, loaded when the first PDF stream is packed: PDF pages come out compressed where
// the library is there, and plain (as valid, only larger) where it is not.
#pragma once

#include <zlib.h>

#include <string>

namespace qv {

#define QV_ZLIB_FUNCTIONS(X) \
  X(deflateInit2_) \
  X(deflate) \
  X(deflateReset) \
  X(deflateEnd) \
  X(deflateBound)

struct ZlibApi {
#define QV_ZLIB_FN(name) decltype(&::name) name = nullptr;
  QV_ZLIB_FUNCTIONS(QV_ZLIB_FN)
#undef QV_ZLIB_FN
};

// The library's functions, loading it on the first call; nullptr with why set when it
// cannot be loaded.
const ZlibApi* zlib_api(std::string& why);

}  // namespace qv
