#pragma once

#include <QByteArray>
#include <QString>

namespace app::initext {

struct Decoded
{
    QString text;
    // False for bytes that are no settings text at all (control characters, NUL bytes among them,
    // bytes no code page defines): such a file is refused, and never written on.
    bool isText = true;
};

// A settings file is UTF-16 or UTF-8 where it carries that byte-order mark (Windows' own profile
// functions read UTF-16 and Notepad writes it), UTF-8 where its bytes are valid UTF-8 with at least
// one character beyond ASCII (what common editors write); code page 1254 otherwise.
Decoded decode(const QByteArray& bytes);

// Code page 1254 where every character has a place in it; otherwise the whole text as UTF-8 with
// a byte-order mark, so that no character is lost.
QByteArray encode(const QString& text);

} // namespace app::initext
