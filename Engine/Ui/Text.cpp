#include "Engine/Ui/Text.h"
#include "Engine/Core/ComponentRegistry.h"

namespace Engine {

SKY_REGISTER_COMPONENT(Text);

std::vector<TextRun> Text::Runs() const {
    if (richText) return RichText::Parse(text, DrawColor());
    if (text.empty()) return {};
    return {TextRun{text, DrawColor()}};
}

void Text::CheckFields(LoadContext& ctx) const {
    ctx.Require(fontSize >= 1, "fontSize", "expected a size of 1 or more");
}

} // namespace Engine
