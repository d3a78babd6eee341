#pragma once
// The fields of the assistant's items, named once for every part that points at a field: the edits that
// change one, the structure check's findings, find and replace, and the boxes of the edit panels.
// Which items have which field:
//   ID, Caption, Description: every item; AuthorName, Copyright, Version, FirstScreen: the assistant;
//   Image: a screen; Action, Command, Script, Notes: an option.
// None stands for no single field (a finding about a whole screen, a change that adds an item).
enum class ItemField {
    None,
    ID,
    Caption,
    Description,
    FirstScreen,
    AuthorName,
    Copyright,
    Version,
    Image,
    Action,
    Command,
    Script,
    Notes
};
