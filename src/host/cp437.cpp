// The code page 437 tables: Unicode, ASCII fallback and line-drawing letters.
#include "host/cp437.h"

namespace qv {

namespace {

// clang-format off
constexpr char16_t kUnicode[256] = {
  0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
  0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
  0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
  0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
  ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',  // 20
  '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',
  '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
  'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
  '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
  'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', 0x2302,
  0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
  0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
  0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
  0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
  0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
  0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
  0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
  0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
  0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
  0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
  0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
  0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
  0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
  0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
  0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
  0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// 00h-1Fh, then 7Fh-FFh; 20h-7Eh are themselves.
constexpr char kLowAscii[] = " oo*****#o#mfdd*><|!PS_|^v><L-^v";
// The 7Fh entry stands alone in front, so each later row starts one place after a multiple of
// sixteen. 9Ch is index 1Dh (29), the thirteenth letter of the 90h row, 'L' for the pound sign.
constexpr char kHighAscii[] =
    "^"                  // 7F house
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--%%!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#_||-"   // D0
    "aBGpSsutFOOd8oen"   // E0
    "=+><()/~o..Vn2# ";  // F0
// Both sizes count the closing NUL: 32 + 1, and 129 + 1 for 7Fh to FFh. The arrays take their
// length from the text, so without this check a dropped character would shift every glyph after
// it.
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 130);

// VT100 alternate-set letters; single and double lines both take the single ones.
constexpr char kLineHigh[] =
    "aaaxuuukkuxkjjjk"   // B0
    "mvwtqnttmlvwtqnv"   // C0
    "vwwmmllnnjl0    "   // D0
    "   {            "   // E0
    " gzy    f~~     ";  // F0
// Five rows of sixteen and the NUL. A blank here marks a byte without a letter, while the '0' at
// DBh is a real letter, the solid block.
static_assert(sizeof(kLineHigh) == 81);
// clang-format on

}  // namespace

char32_t cp437_to_unicode(uint8_t c) { return kUnicode[c]; }

// The three ranges cover every byte, so neither index can leave its table: FFh gives 80h, the last
// character before the NUL.
char cp437_to_ascii(uint8_t c) {
  if (c < 0x20) return kLowAscii[c];
  if (c < 0x7F) return static_cast<char>(c);
  return kHighAscii[c - 0x7F];
}

// The result only draws the glyph while the alternate set is switched on; shown as plain text, C4h
// would come out as a 'q'. Callers must test for 0, which ordinary letters and digits give too.
char cp437_line_letter(uint8_t c) {
  switch (c) {
    case 0x04:
      return '`';  // diamond
    case 0x07:
      return '~';  // bullet
    case 0x18:
      return '-';  // arrows, where the set has them
    case 0x19:
      return '.';
    case 0x1A:
      return '+';
    case 0x1B:
      return ',';
    case 0x9C:
      return '}';  // pound sign
    default:
      break;
  }
  // Must come before the lookup, since a smaller byte would make the index negative.
  if (c < 0xB0) return 0;
  char l = kLineHigh[c - 0xB0];
  return l == ' ' ? 0 : l;
}

// Only exact matches count: U+00E9 gives 82h, but Greek beta (U+03B2) gives -1 because E1h is
// listed as U+00DF. Control characters and U+007F also give -1.
int unicode_to_cp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  // Starts at 1 because entry 0 is a second blank; a space has already returned as 20h.
  for (int c = 1; c < 256; ++c) {
    if (kUnicode[c] == u && c != 0x20) return c;
  }
  return -1;
}

namespace {

// Every character of bytes 80h-FFh lies below U+2600.
constexpr char32_t kHighLimit = 0x2600;

struct HighTable {
  uint8_t byte[kHighLimit] = {};  // 0: none
  HighTable() {
    for (int c = 0xFF; c >= 0x80; --c)
      if (kUnicode[c] < kHighLimit) byte[kUnicode[c]] = static_cast<uint8_t>(c);
  }
};

const HighTable kHighTable;  // built as the program starts: no guard at each look-up

}  // namespace

int unicode_to_cp437_high(char32_t u) {
  const HighTable& table = kHighTable;
  if (u >= kHighLimit) return -1;
  uint8_t b = table.byte[u];
  return b ? b : -1;
}

}  // namespace qv
