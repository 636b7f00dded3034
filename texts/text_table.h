#pragma once
// The raw text rows behind MainText. Only texts.cpp reads them; everyone else asks MainText.

#include "texts/texts.h"

namespace texts::detail {

struct TextRow {
  const char* german;   // UTF-8; null for an id the program does not use
  const char* english;  // UTF-8; null for an id the program does not use
};

extern const TextRow kTextRows[kTextCount];

}  // namespace texts::detail
