// The browser's layer of the program's state: the console core, the list and its
// display state, and the key table through which higher layers open their screens.
#pragma once

#include "browser/browser_keys.h"
#include "browser/file_list.h"
#include "console/core.h"

namespace qv {

struct BrowserCore : Core {
  using Core::Core;

  FileList files;
  BrowserState browser;
  BrowserKeys keys;
};

}  // namespace qv
