#pragma once
// Setting an optional text of the free-ride panels: an empty reference skips the step.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace ks {

inline void setPanelText(const Ref<Text>& text, const std::string& value) {
    if (Text* target = text.get()) target->setText(value);
}

}  // namespace ks
