#pragma once

// The framework reads a saved block's text with String::fromUTF8 and XmlDocument, and both go
// wrong on some text no state of ours contains, so such text is refused here, over the same
// bytes the framework takes:
// - text that is not well-formed UTF-8: the decoder steps over as many bytes as a lead byte
//   announces, so a damaged lead byte just before the text's end sends the parser past the end
//   of the string;
// - a processing instruction ("<?") anywhere but at the start: inside an element, followed by
//   text, it makes the parser loop forever, adding empty text elements until memory runs out;
// - a document type (its entities expand without bound) or elements nested deeper than the
//   format's root and PARAM level: the parser recurses once per level and runs out of stack;
// - a character or entity reference that is not well formed ("&#x41" with no ';' at the end
//   of the text makes the parser read past the string);
// - far more elements or attributes than the format has: each name is pooled by the framework,
//   and a few megabytes of distinct names stall the restore for seconds;
// - attribute values far longer than an ID or a number, or holding more references than a
//   foreign tool's note could want: the parser copies a value once for every reference in it.
//
// Each check is a single pass over the text, so a block costs time in proportion to its size.
//
// Takes the whole saved block (header included) and answers true for anything the framework's own
// header tests will refuse anyway, so that it stays the one place that decides those.
bool savedTextIsReadable (const void* data, int sizeInBytes) noexcept;
