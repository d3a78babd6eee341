#include "support/qt/plaintext.h"

QString PlainToolTip(const QString& text) {
    // Escaped (<, >, & and quotes), line breaks as <br>, in a paragraph that keeps runs of spaces and
    // still wraps: the result always counts as rich text and shows no markup of `text`.
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + html + QStringLiteral("</p>");
}
