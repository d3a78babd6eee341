#include "editor/panels/commandlist.h"

#include "editor/panels/actionhelp.h"

#include <QComboBox>

void FillCommandExamples(QComboBox* list, int actionIndex, const std::vector<std::string>& screenIDs) {
    // Keep an editable box's text: the examples replace the list, not what the user typed.
    const QString text = list->currentText();
    list->clear();
    for (const std::string& entry : CommandExamples(actionIndex, screenIDs))
        list->addItem(QString::fromStdString(entry));
    if (list->isEditable())
        list->setEditText(text);
}
