#pragma once
// Texts that come from an assistant (IDs, captions, commands) shown where Qt reads markup. A tool tip
// is rich text whenever its text looks like markup (Qt::mightBeRichText), so a screen ID such as
// <img src="/dev/zero"> would make Qt load that file while the tip shows. Labels are made plain with
// QLabel::setTextFormat(Qt::PlainText); a tool tip has no such switch, so its text is turned into the
// rich text that shows exactly these characters.
#include <QString>

// The tool tip that shows `text` as it is: markup characters escaped, line breaks kept.
QString PlainToolTip(const QString& text);
