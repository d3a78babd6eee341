#include "editor/widgets/uitext.h"

#include <QAction>
#include <QStringList>
#include <QWidget>

HintParts SplitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

void ApplyHint(QWidget* widget, const QString& hint) {
    const HintParts parts = SplitHint(hint);
    widget->setToolTip(parts.shortText);
    widget->setStatusTip(parts.longText);
}

void ApplyHint(QAction* action, const QString& hint) {
    const HintParts parts = SplitHint(hint);
    action->setToolTip(parts.shortText);
    action->setStatusTip(parts.longText);
}

QString EscapeMnemonics(const QString& text) {
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&&"));
    return escaped;
}

QString StripMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        plain += text[i];
    }
    return plain;
}

QString ToDisplayText(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            result += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i; // CR LF is one break
        } else {
            result += c;
        }
    }
    return result;
}

QString ToDisplayText(const std::string& text) {
    return ToDisplayText(QString::fromStdString(text));
}

MessageBoxText FitMessage(const QString& text, int maxLines, int maxLineLength) {
    const QStringList lines = text.split(u'\n');
    bool cut = lines.size() > maxLines;
    QStringList shown;
    for (qsizetype i = 0; i < lines.size() && i < maxLines; ++i) {
        if (lines[i].size() > maxLineLength) {
            shown.append(lines[i].left(maxLineLength) + QStringLiteral("\u2026"));
            cut = true;
        } else {
            shown.append(lines[i]);
        }
    }
    if (!cut)
        return {text, QString()};
    if (lines.size() > maxLines)
        shown.append(QStringLiteral("(%1 more lines: see the details)").arg(lines.size() - maxLines));
    return {shown.join(u'\n'), text};
}
