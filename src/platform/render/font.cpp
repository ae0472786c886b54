/*
 * Hands the request to the current Typefaces without passing the name.
 */
#include "platform/render/font.h"

#include "platform/render/text/typeface.h"

namespace varelon {

void FontRef::ClearGlyphs() const {
    Typefaces::Current().ClearGlyphs();
}

} // namespace varelon
