#pragma once

// One kind of markup the framework's XML reader handles, repeated until a saved text reaches a
// given size: what the restore must get through, or refuse, in time that grows with the size
// alone. Shared by the restore benchmarks (plug-in level and through the bundle) so both measure
// the same blocks.
#include "SavedBlock.h"

#include <array>

enum class Markup
{
    namedReferencesInRootAttribute,   // <SHARDVALE a="&amp;&amp;...">
    numericReferencesInRootAttribute, // <SHARDVALE a="&#65;&#65;...">
    namedReferencesInEntryAttribute,  // <PARAM id="amount" a="&lt;&lt;..." value=...>
    numericReferencesInEntryAttribute,// <PARAM id="amount" a="&#x41;&#x41;..." value=...>
    referencesInText,                 // &amp;&#65; between the entries
    plainAttributeValue,              // <SHARDVALE a="xxx...">
    longNumberInValue,                // value="1.0000...0"
    longElementName,                  // <QQQ.../> beside the entries
    longAttributeName,                // <SHARDVALE aaa...="1">
    whitespaceInsideTags,             // <PARAM id="amount"      value=...>
    whitespaceBetweenElements,        // spaces before an entry
    textBetweenElements,              // plain character data
    longComment,                      // <!-- xxx... -->
    manyEmptyComments,                // <!----><!---->...
    longCData,                        // <![CDATA[xxx...]]>
    manyCDataSections,                // <![CDATA[]]><![CDATA[]]>...
    nestedElements,                   // <A><A>...</A></A>
    distinctlyNamedElements           // <Q0/><Q1/>...
};

constexpr std::array<Markup, 18> allMarkup {
    Markup::namedReferencesInRootAttribute, Markup::numericReferencesInRootAttribute,
    Markup::namedReferencesInEntryAttribute, Markup::numericReferencesInEntryAttribute,
    Markup::referencesInText, Markup::plainAttributeValue, Markup::longNumberInValue,
    Markup::longElementName, Markup::longAttributeName, Markup::whitespaceInsideTags,
    Markup::whitespaceBetweenElements, Markup::textBetweenElements, Markup::longComment,
    Markup::manyEmptyComments, Markup::longCData, Markup::manyCDataSections,
    Markup::nestedElements, Markup::distinctlyNamedElements
};

inline const char* describe (Markup markup)
{
    switch (markup)
    {
        case Markup::namedReferencesInRootAttribute:    return "named references in a root attribute";
        case Markup::numericReferencesInRootAttribute:  return "numeric references in a root attribute";
        case Markup::namedReferencesInEntryAttribute:   return "named references in an entry's attribute";
        case Markup::numericReferencesInEntryAttribute: return "numeric references in an entry's attribute";
        case Markup::referencesInText:                  return "references in text";
        case Markup::plainAttributeValue:               return "plain attribute value";
        case Markup::longNumberInValue:                 return "long number in a value";
        case Markup::longElementName:                   return "long element name";
        case Markup::longAttributeName:                 return "long attribute name";
        case Markup::whitespaceInsideTags:              return "white space inside a tag";
        case Markup::whitespaceBetweenElements:         return "white space between elements";
        case Markup::textBetweenElements:               return "text between elements";
        case Markup::longComment:                       return "long comment";
        case Markup::manyEmptyComments:                 return "many empty comments";
        case Markup::longCData:                         return "long CDATA section";
        case Markup::manyCDataSections:                 return "many CDATA sections";
        case Markup::nestedElements:                    return "nested elements";
        case Markup::distinctlyNamedElements:           return "distinctly named elements";
    }

    return "";
}

// `ownText` is a saved text as the plug-in writes it; the result holds it with `markup` grown
// into it until the text is about `bytes` long, its entries still in place after the markup.
inline juce::String withMarkup (const juce::String& ownText, Markup markup, int bytes)
{
    const auto fill = [&] (juce::StringRef unit, int surroundingBytes = 0)
    {
        const auto unitBytes = static_cast<int> (unit.text.sizeInBytes()) - 1;
        const auto room = bytes - static_cast<int> (ownText.getNumBytesAsUTF8()) - surroundingBytes;
        return juce::String::repeatedString (unit, juce::jmax (1, room / unitBytes));
    };
    const auto inRoot = [&] (const juce::String& attributes) { return ownText.replace ("<SHARDVALE>", "<SHARDVALE" + attributes + ">"); };
    const auto beforeEntries = [&] (const juce::String& markupText) { return ownText.replace ("<PARAM id=\"amount\"", markupText + "<PARAM id=\"amount\""); };
    const auto inFirstEntry = [&] (const juce::String& attributes) { return ownText.replace ("<PARAM id=\"amount\"", "<PARAM id=\"amount\"" + attributes); };

    switch (markup)
    {
        case Markup::namedReferencesInRootAttribute:    return inRoot (" a=\"" + fill ("&amp;", 5) + "\"");
        case Markup::numericReferencesInRootAttribute:  return inRoot (" a=\"" + fill ("&#65;", 5) + "\"");
        case Markup::namedReferencesInEntryAttribute:   return inFirstEntry (" a=\"" + fill ("&lt;", 5) + "\"");
        case Markup::numericReferencesInEntryAttribute: return inFirstEntry (" a=\"" + fill ("&#x41;", 5) + "\"");
        case Markup::referencesInText:                  return beforeEntries (fill ("&amp;&#65;"));
        case Markup::plainAttributeValue:               return inRoot (" a=\"" + fill ("x", 5) + "\"");
        case Markup::longNumberInValue:
        {
            const juce::String entry ("<PARAM id=\"mix\" value=\"");
            const auto start = ownText.indexOf (entry) + entry.length();
            const auto end = ownText.indexOfChar (start, '"');
            // The same number, written out with a megabyte of trailing zeros.
            const auto number = ownText.substring (start, end);
            return ownText.replaceSection (start, end - start, number + (number.containsChar ('.') ? "" : ".") + fill ("0", 1));
        }
        case Markup::longElementName:                   return beforeEntries ("<Q" + fill ("Q", 4) + "/>");
        case Markup::longAttributeName:                 return inRoot (" a" + fill ("a", 6) + "=\"1\"");
        case Markup::whitespaceInsideTags:              return inFirstEntry (fill (" "));
        case Markup::whitespaceBetweenElements:         return beforeEntries (fill (" "));
        case Markup::textBetweenElements:               return beforeEntries (fill ("glitch "));
        case Markup::longComment:                       return beforeEntries ("<!--" + fill ("x", 7) + "-->");
        case Markup::manyEmptyComments:                 return beforeEntries (fill ("<!---->"));
        case Markup::longCData:                         return beforeEntries ("<![CDATA[" + fill ("x", 12) + "]]>");
        case Markup::manyCDataSections:                 return beforeEntries (fill ("<![CDATA[]]>"));
        case Markup::nestedElements:
        {
            const auto levels = fill ("<A></A>").length() / 7;
            return beforeEntries (::nestedElements (levels));
        }
        case Markup::distinctlyNamedElements:
        {
            const auto count = fill ("<Q000000/>").length() / 10;
            return beforeEntries (::distinctlyNamedElements (count));
        }
    }

    return ownText;
}
