// Finding a text in the viewed file through the file window alone: forward from a place,
// or backward before one, letters matched in either case, with a check between windows
// that can stop a long search. No screen code.
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

struct ViewWindow;

constexpr int kFindMax = 60;

// The text to find, its ASCII letters folded to lower case; other bytes match exactly, so
// a UTF-8 or code page 437 text matches as the same bytes.
struct FindText {
  uint8_t bytes[kFindMax] = {};
  uint8_t length = 0;
};
FindText find_text(const uint8_t* typed, int count);

enum class FindResult : uint8_t { found, none, stopped };

// How often a long search asks whether to stop, in bytes looked at.
constexpr uint64_t kFindCheckBytes = 256 * 1024;

// The first match starting at or after from; at is its offset.
FindResult find_forward(ViewWindow& w, const FindText& t, uint64_t from,
                        const std::function<bool()>& stop, uint64_t& at);
// The last match that ends at or before before.
FindResult find_backward(ViewWindow& w, const FindText& t, uint64_t before,
                         const std::function<bool()>& stop, uint64_t& at);

}  // namespace qv
