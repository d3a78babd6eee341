#pragma once
// The document text of an assistant as a save would write it, taken without changing the assistant:
// the Changed flag and the signature fields that writing updates keep their values.
#include "model/itemfield.h"

#include <string>
#include <variant>
#include <vector>

class TAssistBase;
class TAssistRoot;

std::string AssistantTextKeepingState(TAssistRoot& root);

// A value typed into a box and not stored yet: the item and field the box edits and its text (a
// description as its lines).
struct PendingTyping {
    TAssistBase* item = nullptr;
    using Value = std::variant<std::string, std::vector<std::string>>;
    ItemField field = ItemField::None;
    Value value;
};

// Whether `typing` differs from what its item holds; false for a field that holds no text.
bool TypingDiffers(const PendingTyping& typing);

// The text as AssistantTextKeepingState takes it, with the typed value in place of the field's stored
// one: what a recovery copy keeps while the author is still typing. The item keeps its stored value,
// so the model, its history and the views see typing only when it is stored.
std::string AssistantTextWithTyping(TAssistRoot& root, const PendingTyping& typing);
