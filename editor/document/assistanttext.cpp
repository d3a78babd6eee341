#include "editor/document/assistanttext.h"

#include "editor/document/documentedits.h"
#include "model/assistroot.h"

#include <utility>

std::string AssistantTextKeepingState(TAssistRoot& root) {
    // Writing signs the assistant as a save does; these are all the fields that changes.
    const bool changed = root.Changed;
    const std::string modifierID = root.ModifierID;
    const std::uint32_t modifierCode = root.ModifierCode;
    const std::uint32_t authorCode = root.AuthorCode;
    const auto restore = [&] {
        root.Changed = changed;
        root.ModifierID = modifierID;
        root.ModifierCode = modifierCode;
        root.AuthorCode = authorCode;
    };
    try {
        std::string text = root.SaveToText();
        restore();
        return text;
    } catch (...) {
        restore();
        throw;
    }
}

namespace {

// Swaps the typed value with the item's stored one; a second call swaps them back.
bool SwapTyping(PendingTyping& typing) {
    if (typing.item == nullptr)
        return false;
    if (auto* lines = std::get_if<std::vector<std::string>>(&typing.value)) {
        if (typing.field != ItemField::Description)
            return false;
        std::swap(typing.item->Description, *lines);
        return true;
    }
    std::string* stored = TextFieldOf(*typing.item, typing.field);
    if (stored == nullptr)
        return false;
    std::swap(*stored, std::get<std::string>(typing.value));
    return true;
}

} // namespace

bool TypingDiffers(const PendingTyping& typing) {
    if (typing.item == nullptr)
        return false;
    if (const auto* lines = std::get_if<std::vector<std::string>>(&typing.value))
        return typing.field == ItemField::Description && typing.item->Description != *lines;
    const std::string* stored = TextFieldOf(*typing.item, typing.field);
    return stored != nullptr && *stored != std::get<std::string>(typing.value);
}

std::string AssistantTextWithTyping(TAssistRoot& root, const PendingTyping& typing) {
    PendingTyping swapped = typing;
    if (!SwapTyping(swapped))
        return AssistantTextKeepingState(root);
    try {
        std::string text = AssistantTextKeepingState(root);
        SwapTyping(swapped);
        return text;
    } catch (...) {
        SwapTyping(swapped);
        throw;
    }
}
