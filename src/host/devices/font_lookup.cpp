// Font files through fontconfig; see font_lookup.h.
#include "host/devices/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include "host/devices/run_time_library.h"

namespace qv {

namespace {

// Resolves a font family and weight to a file and face index, calling fontconfig through pointers
// fetched at run time. This one list produces both the members of FcApi and their binding in load,
// so a function added here gets both. The table is filled once and then shared by every look-up.
#define QV_FC_FUNCTIONS(X) \
  X(FcPatternCreate) \
  X(FcPatternDestroy) \
  X(FcPatternAddString) \
  X(FcPatternAddInteger) \
  X(FcPatternGetString) \
  X(FcPatternGetInteger) \
  X(FcConfigSubstitute) \
  X(FcDefaultSubstitute) \
  X(FcFontMatch)

struct FcApi {
#define QV_FC_FN(name) decltype(&::name) name = nullptr;
  QV_FC_FUNCTIONS(QV_FC_FN)
#undef QV_FC_FN
};

using Loaded = LoadedLibrary<FcApi>;

Loaded load() {
  Loaded l;
  void* lib = open_run_time_library("libfontconfig.so.1", "fontconfig (which finds fonts)", l.error);
  if (!lib) return l;
  FcApi& a = l.api;
#define QV_BIND(name) bind_function(lib, "libfontconfig", #name, a.name, l.error);
  QV_FC_FUNCTIONS(QV_BIND)
#undef QV_BIND
  return l;
}

const FcApi* fc_api(std::string& why) {
  static const Loaded loaded = load();
  return loaded.get(why);
}

}  // namespace

bool find_font_file(const char* family, bool bold, FontFile& file, std::string& why) {
  const FcApi* fc = fc_api(why);
  if (!fc) return false;
  FcPattern* want = fc->FcPatternCreate();
  if (!want) {
    why = "fontconfig could not start";
    return false;
  }
  // The pattern cairo's own named faces ask for.
  fc->FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  fc->FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
  fc->FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  // Both substitutions must run before the match: they apply the user's configuration and fill in
  // what the pattern leaves open.
  fc->FcConfigSubstitute(nullptr, want, FcMatchPattern);
  fc->FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = fc->FcFontMatch(nullptr, want, &result);
  fc->FcPatternDestroy(want);
  FcChar8* path = nullptr;
  int index = 0;
  // fontconfig returns the closest font it has, so success does not mean that the family is the
  // one asked for.
  bool found = got && fc->FcPatternGetString(got, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    // The path belongs to the matched pattern, so it is copied before that pattern is destroyed
    // below.
    file.path = reinterpret_cast<const char*>(path);
    file.face = fc->FcPatternGetInteger(got, FC_INDEX, 0, &index) == FcResultMatch && index > 0
                    ? static_cast<uint32_t>(index)
                    : 0;
  } else {
    why = std::string("fontconfig finds no font for ") + family;
  }
  if (got) fc->FcPatternDestroy(got);
  return found;
}

}  // namespace qv
