#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace tulve::ui {

// A reader for the program's rich-text help files. It understands the little those files
// use: groups, paragraphs and line breaks, tabs, bold, italic, underline and font size
// (\fs, in half-points), \plain, escaped characters, Windows-1252 bytes (\'hh) and Unicode
// characters (\uN with the \ucN fallback count). Font, colour and style tables, document
// information, pictures, headers, footers and every \* destination are skipped; every other
// control word is ignored. Malformed input (unbalanced braces, a cut-off file) never fails:
// what could be read is shown.

// Replaces the content of the document with the text and character formats of the RTF data.
// Every run of text carries an explicit bold, italic, underline and point size (12 pt when
// the data sets none).
void loadRtf(QTextDocument& document, const QByteArray& rtf);

// Reads the file and loads it as above. When the file cannot be opened or read, returns
// false, leaves the document unchanged and, if error is given, stores the reason there.
bool loadRtfFile(QTextDocument& document, const QString& path, QString* error = nullptr);

}  // namespace tulve::ui
