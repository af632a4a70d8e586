// A screen's fields as one table {row, columns, label, action}: the same table draws the
// labels and finds the field under a click, so the two cannot drift apart.
#pragma once

#include <cstdint>
#include <span>

#include "console/screen.h"

namespace qv {

template <class Action>
struct Field {
  uint8_t row;
  uint8_t first, last;  // the columns the field answers on, both included
  const char* label;    // drawn at first; nullptr when the screen draws the field itself
  Action action;
};

// The field holding the cell, or nullptr.
template <class Action>
const Field<Action>* field_at(std::span<const Field<Action>> fields, int row, int col) {
  for (const Field<Action>& f : fields) {
    if (f.row == row && col >= f.first && col <= f.last) return &f;
  }
  return nullptr;
}

// Writes every label of the table in the current colour, markup as put_string reads it.
template <class Action>
void draw_fields(Core& p, std::span<const Field<Action>> fields) {
  for (const Field<Action>& f : fields) {
    if (f.label) put_string_at(p, f.row, f.first, f.label);
  }
}

}  // namespace qv
