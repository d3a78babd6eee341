#include "editor/models/itemroles.h"

namespace {

// Line breaks and tabs become blanks, so a caption is always drawn on one line.
QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line)
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return line.trimmed();
}

} // namespace

QString CaptionSuffix(const QString& caption) {
    const QString line = OneLine(caption);
    return line.isEmpty() ? QString() : QStringLiteral(" \u2014 ") + line;
}

QString IdCaptionText(const QString& id, const QString& caption) {
    return id + CaptionSuffix(caption);
}
