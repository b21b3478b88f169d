#include "Engine/Ui/Text.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Text);

std::vector<TextRun> Text::Runs() const {
    if (richText) return RichText::Parse(text, DrawColor());
    if (text.empty()) return {};
    return {TextRun{text, DrawColor()}};
}

} // namespace Engine
