#include "SavedStateText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Length of the well-formed UTF-8 sequence that starts at bytes[0] (at most `available` bytes
// long), or 0 when it is not one.
size_t utf8SequenceLength (const std::uint8_t* bytes, size_t available) noexcept
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    std::uint8_t secondLow = 0x80, secondHigh = 0xbf;

    if (lead >= 0xc2 && lead <= 0xdf)       length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)  length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)  length = 4;
    else                                    return 0;

    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if (lead == 0xe0) secondLow = 0xa0;
    if (lead == 0xed) secondHigh = 0x9f;
    if (lead == 0xf0) secondLow = 0x90;
    if (lead == 0xf4) secondHigh = 0x8f;

    if (length > available || bytes[1] < secondLow || bytes[1] > secondHigh)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xbf)
            return 0;

    return length;
}

bool isSpace (std::uint8_t c) noexcept
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool isNameByte (std::uint8_t c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == '-' || c == ':' || c == '.';
}

// Position of the first occurrence of `token` at or after `from`, or `size` when there is none.
size_t find (const std::uint8_t* text, size_t size, size_t from, const char* token) noexcept
{
    const auto length = std::strlen (token);

    for (size_t i = from; i + length <= size; ++i)
        if (std::memcmp (text + i, token, length) == 0)
            return i;

    return size;
}

bool startsWith (const std::uint8_t* text, size_t size, size_t at, const char* token) noexcept
{
    const auto length = std::strlen (token);
    return at + length <= size && std::memcmp (text + at, token, length) == 0;
}

// Length of the reference that starts with the '&' at text[at] ("&name;", "&#digits;" or
// "&#xhex;"), or 0 when it is not a well-formed one. The framework's parser reads a malformed one
// wrongly: "&#x" with no ';' steps over the character after the digits, the text's end
// included, and reads past the string; "&name" with no ';' straight after the name skips
// everything up to the next ';' (markup included), so the parser's reading of the structure
// would part from this one's. A numeric reference must also name a Unicode scalar value, as
// the text's own bytes must.
size_t referenceLength (const std::uint8_t* text, size_t size, size_t at) noexcept
{
    size_t i = at + 1;

    if (i < size && text[i] == '#')
    {
        const bool hex = i + 1 < size && (text[i + 1] == 'x' || text[i + 1] == 'X');
        i += hex ? 2 : 1;

        const auto digitsStart = i;
        std::uint32_t codePoint = 0;

        for (; i < size && i - digitsStart < (hex ? 8u : 12u); ++i)
        {
            const auto c = text[i];
            std::uint32_t digit = 0;

            if (c >= '0' && c <= '9')                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')    digit = c - 'a' + 10u;
            else if (hex && c >= 'A' && c <= 'F')    digit = c - 'A' + 10u;
            else                                     break;

            codePoint = std::min<std::uint32_t> (codePoint * (hex ? 16u : 10u) + digit, 0x110000u);
        }

        const bool scalarValue = codePoint >= 1 && codePoint < 0x110000u && (codePoint < 0xd800u || codePoint > 0xdfffu);

        if (i == digitsStart || i >= size || text[i] != ';' || ! scalarValue)
            return 0;

        return i + 1 - at;
    }

    while (i < size && isNameByte (text[i]))
        ++i;

    return i > at + 1 && i < size && text[i] == ';' ? i + 1 - at : 0;
}

// A saved state is a declaration, the root and one level of PARAM elements. The framework's
// parser expands entities declared in a document type without any bound and reads nested
// elements by recursion, so a hostile block can exhaust the stack either way. This walks the
// markup once, the way that parser will, and answers false for a document type or any other
// declaration, and for elements nested deeper than the format's two levels. Wherever the
// parser's reading could be ambiguous (text where only a tag can stand, "<" inside an
// attribute value, a malformed reference, unclosed quotes, comments or tags) it answers false
// as well: a block we wrote never has any of these, and refusing keeps this walk and the parser
// in step.
//
// Every element and attribute name becomes one of the framework's pooled identifiers, and the
// pool grows worse than linearly: a few megabytes of distinct names hold the host's thread for
// seconds. Far more elements or attributes than the format has are refused for that reason.
// Each CDATA section and each run of character data becomes an element of the parser's tree as
// well, a few allocations apiece, so they count among the elements.
//
// The parser decodes a reference inside an attribute value by appending it to the value on its
// own, and each append measures the whole value and grows its storage by a few bytes, so every
// reference goes over all that was decoded before it: a megabyte of "&amp;" in one value holds
// the host's thread for a third of a second, four megabytes for nearly five. Our values are an
// ID and a number with no reference in them, so an attribute value longer than a few kilobytes,
// or more references in attribute values than a foreign tool's note could want, are refused;
// within both bounds the copying stays under a megabyte.
bool markupIsFlat (const std::uint8_t* text, size_t size) noexcept
{
    constexpr int deepestElement = 2;
    constexpr int mostElements = 256;
    constexpr int mostAttributesPerElement = 16;
    constexpr size_t longestAttributeValue = 4096;
    constexpr int mostReferencesInAttributeValues = 256;
    int depth = 0;
    int elements = 0;
    int referencesInAttributeValues = 0;
    bool inCharacterData = false;
    size_t i = 0;

    const auto skipSpace = [&] { while (i < size && isSpace (text[i])) ++i; };
    const auto skipName = [&] { while (i < size && isNameByte (text[i])) ++i; };

    while (i < size)
    {
        if (text[i] != '<')
        {
            // Inside the root anything but markup is character data; around it, only space.
            if (depth == 0 && ! isSpace (text[i]))
                return false;

            // Comments don't end a run of character data for the parser; tags and CDATA do.
            if (! inCharacterData && ! isSpace (text[i]))
            {
                inCharacterData = true;

                if (++elements > mostElements)
                    return false;
            }

            if (text[i] == '&')
            {
                const auto reference = referenceLength (text, size, i);

                if (reference == 0)
                    return false;

                i += reference;
                continue;
            }

            ++i;
            continue;
        }

        if (startsWith (text, size, i, "<!--") || startsWith (text, size, i, "<?"))
        {
            const bool comment = text[i + 1] == '!';
            const auto close = find (text, size, i + (comment ? 4 : 2), comment ? "-->" : "?>");

            if (close == size)
                return false;

            i = close + (comment ? 3 : 2);
            continue;
        }

        inCharacterData = false;

        if (depth > 0 && startsWith (text, size, i, "<![CDATA["))
        {
            const auto close = find (text, size, i + 9, "]]>");

            if (close == size || ++elements > mostElements)
                return false;

            i = close + 3;
            continue;
        }

        if (startsWith (text, size, i, "</"))
        {
            // The parser takes everything up to the next '>' as the closing tag, unread.
            const auto close = find (text, size, i + 2, ">");

            if (depth == 0 || close == size)
                return false;

            i = close + 1;

            if (--depth == 0)
                return true; // the root is complete; the parser reads no further

            continue;
        }

        // Anything else must open an element: a name straight after the '<'.
        if (i + 1 >= size || ! isNameByte (text[i + 1]) || ++depth > deepestElement || ++elements > mostElements)
            return false;

        ++i;
        skipName();

        for (int attributes = 0;; ++attributes)
        {
            skipSpace();

            if (startsWith (text, size, i, "/>"))
            {
                i += 2;

                if (--depth == 0)
                    return true;

                break;
            }

            if (i < size && text[i] == '>')
            {
                ++i;
                break;
            }

            // An attribute: name = "value" or name = 'value', with no '<' in the value.
            if (i >= size || ! isNameByte (text[i]) || attributes >= mostAttributesPerElement)
                return false;

            skipName();
            skipSpace();

            if (i >= size || text[i] != '=')
                return false;

            ++i;
            skipSpace();

            if (i >= size || (text[i] != '"' && text[i] != '\''))
                return false;

            const auto quote = text[i++];
            const auto valueStart = i;

            while (i < size && text[i] != quote && text[i] != '<')
            {
                if (text[i] != '&')
                {
                    ++i;
                    continue;
                }

                const auto reference = referenceLength (text, size, i);

                if (reference == 0 || ++referencesInAttributeValues > mostReferencesInAttributeValues)
                    return false;

                i += reference;
            }

            if (i >= size || text[i] != quote || i - valueStart > longestAttributeValue)
                return false;

            ++i;
        }
    }

    return true; // the root never closed: the parser refuses that itself
}
} // namespace

bool savedTextIsReadable (const void* data, int sizeInBytes) noexcept
{
    if (data == nullptr || sizeInBytes <= 8)
        return true; // refused by the framework's own tests

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto length = static_cast<std::int32_t> (static_cast<std::uint32_t> (bytes[4]) | static_cast<std::uint32_t> (bytes[5]) << 8
                                                   | static_cast<std::uint32_t> (bytes[6]) << 16 | static_cast<std::uint32_t> (bytes[7]) << 24);

    if (length <= 0)
        return true; // likewise

    const auto* text = bytes + 8;
    auto textBytes = std::min (static_cast<size_t> (length), static_cast<size_t> (sizeInBytes) - 8);
    textBytes = static_cast<size_t> (std::find (text, text + textBytes, std::uint8_t { 0 }) - text);

    for (size_t i = 0; i < textBytes;)
    {
        const auto sequence = utf8SequenceLength (text + i, textBytes - i);

        if (sequence == 0)
            return false;

        i += sequence;
    }

    // Past the declaration, if the text opens with one (after white space), there must be no
    // further "<?".
    size_t start = 0;

    while (start < textBytes && isSpace (text[start]))
        ++start;

    if (start + 1 < textBytes && text[start] == '<' && text[start + 1] == '?')
        start += 2;

    for (size_t i = start; i + 1 < textBytes; ++i)
        if (text[i] == '<' && text[i + 1] == '?')
            return false;

    return markupIsFlat (text, textBytes);
}
