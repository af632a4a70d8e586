// The box character editor and the characters it asks about.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// The IBM character each of the first eleven box_table entries replaces, in the order
// the editor asks; entry 11 stands for every other character above 127.
constexpr int kBoxQuestions = 12;
constexpr uint8_t kBoxEditorChars[kBoxQuestions - 1] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC5, 0xB3,
                                                        0xC4, 0xC3, 0xB4, 0xC2, 0xC1};

// Asks for the replacement of each entry in turn, until Esc or the right button.
void edit_box_chars(PrintCore& p);

}  // namespace qv
