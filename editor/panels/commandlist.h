#pragma once
// The entries of a command drop-down (the option's command, the assistant's first screen): the examples
// for an action kind, with the screens' IDs for the go-to kinds.
#include <string>
#include <vector>

class QComboBox;

// Replaces the entries of a drop-down list with the examples for an action kind; an editable box keeps
// the text typed into it.
void FillCommandExamples(QComboBox* list, int actionIndex, const std::vector<std::string>& screenIDs);
