#pragma once
// The data roles the editor's item models offer beyond Qt's own, and the "ID — Caption" text they give
// readers. The delegates that draw these roles live with the widgets; the models only fill them.
#include <QString>
#include <Qt>

// The caption drawn beside an item's text (the ID), dimmed.
inline constexpr int kCaptionRole = Qt::UserRole + 40;
// Character ranges of the display text to mark (a find match, the matched letters of a go-to entry): a
// QVariantList of QPoint(start, length) in UTF-16 units.
inline constexpr int kHighlightRole = Qt::UserRole + 41;

// The text a reader sees: the ID, and when the caption holds more than blanks, " — " and the caption on
// one line (its line breaks and tabs as blanks, leading and trailing blanks removed).
QString IdCaptionText(const QString& id, const QString& caption);
// The caption part of IdCaptionText: " — " and the caption on one line; empty for a caption of blanks.
QString CaptionSuffix(const QString& caption);
