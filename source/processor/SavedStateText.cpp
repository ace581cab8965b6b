#include "SavedStateText.h"

#include <algorithm>
#include <cstdint>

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

    while (start < textBytes && (text[start] == ' ' || (text[start] >= 9 && text[start] <= 13)))
        ++start;

    if (start + 1 < textBytes && text[start] == '<' && text[start + 1] == '?')
        start += 2;

    for (size_t i = start; i + 1 < textBytes; ++i)
        if (text[i] == '<' && text[i + 1] == '?')
            return false;

    return true;
}
