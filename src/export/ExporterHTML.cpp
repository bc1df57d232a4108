/*
 * Implements the HTML output format. The format's reserved characters and a set of accented
 * letters are replaced by named entities, and colours are written as quoted "#RRGGBB" values.
 * Attribute changes become span, font and style tags, and the style tags close in the reverse of
 * their opening order so the nesting stays valid. BuildHeader writes either a full page or the
 * clipboard's "HTML Format" block, whose byte offsets depend on the body's size at the time it is
 * called.
 */
#include "export/ExporterHTML.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace morvel {

namespace {

struct Entity {
    unsigned char code;
    std::string_view text;
};

// Reserved characters and their replacements. The codes from 128 up are Windows-1252 bytes and,
// being in the range where that code page agrees with Unicode, code points of UTF-8 documents too.
constexpr std::array<Entity, 25> htmlEntities = {{
    {34, "&quot;"},    {38, "&amp;"},     {60, "&lt;"},      {62, "&gt;"},      {169, "&copy;"},
    {192, "&Agrave;"}, {199, "&Ccedil;"}, {200, "&Egrave;"}, {201, "&Eacute;"}, {202, "&Ecirc;"},
    {203, "&Euml;"},   {206, "&Icirc;"},  {207, "&Iuml;"},   {219, "&Ucirc;"},  {220, "&Uuml;"},
    {224, "&agrave;"}, {231, "&ccedil;"}, {232, "&egrave;"}, {233, "&eacute;"}, {234, "&ecirc;"},
    {235, "&euml;"},   {238, "&icirc;"},  {239, "&iuml;"},   {251, "&ucirc;"},  {252, "&uuml;"},
}};

// Built at compile time. It maps a byte or code point below 256 to its entity, with an empty view
// meaning none.
constexpr std::array<std::string_view, 256> entityByCode = [] {
    std::array<std::string_view, 256> table{};
    for (const Entity& entity : htmlEntities) {
        table[entity.code] = entity.text;
    }
    return table;
}();

constexpr char hexDigits[] = "0123456789ABCDEF";

// The nine characters of ColorToHtml, without allocating.
std::array<char, 9> HtmlColor(Color color) {
    // Example: red FF, green 80, blue 00 gives "#FF8000" in quotes, which is 9 characters: two
    // quotes, '#' and six hex digits.
    const Color rgb = ColorToRGB(color);
    std::array<char, 9> text = {'"', '#'};
    const unsigned parts[3] = {RedOf(rgb), GreenOf(rgb), BlueOf(rgb)};
    for (int i = 0; i < 3; ++i) {
        text[2 + 2 * i] = hexDigits[parts[i] >> 4];
        text[3 + 2 * i] = hexDigits[parts[i] & 0xF];
    }
    text[8] = '"';
    return text;
}

std::string_view View(const std::array<char, 9>& text) {
    return {text.data(), text.size()};
}

}  // namespace

std::string ColorToHtml(Color color) {
    return std::string(View(HtmlColor(color)));
}

// The entities are registered as reserved bytes, so single-byte documents replace them in
// ReplaceReserved.
ExporterHTML::ExporterHTML() {
    SetClipboardFormat(RegisterClipboardFormat("HTML Format"));
    SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
    for (const Entity& entity : htmlEntities) {
        SetReserved(entity.code, entity.text);
    }
}

void ExporterHTML::AppendCharacter(char32_t codePoint, std::string_view bytes, std::string& out) const {
    // Only code points below 256 that have an entity are replaced, for example U+00E9 becomes
    // "&eacute;". Anything else, including U+FFFD, keeps its original bytes.
    if (codePoint < entityByCode.size() && !entityByCode[codePoint].empty()) {
        out.append(entityByCode[codePoint]);
    } else {
        out.append(bytes);
    }
}

void ExporterHTML::OpenBackground(Color color) {
    AddData("<span style=\"background-color: ");
    const auto text = HtmlColor(color);
    // Dropping the leading quote leaves #RRGGBB" inside the open style value, and HtmlColor's
    // closing quote ends the attribute.
    AddData(View(text).substr(1));
    AddData(">");
}

void ExporterHTML::OpenForeground(Color color) {
    const auto text = HtmlColor(color);
    AddData("<font color=");
    AddData(View(text));
    AddData(">");
}

void ExporterHTML::OpenStyleTags(FontStyles style) {
    if (style.Contains(fsBold)) AddData("<b>");
    if (style.Contains(fsItalic)) AddData("<i>");
    if (style.Contains(fsUnderline)) AddData("<u>");
    if (style.Contains(fsStrikeOut)) AddData("<strike>");
}

void ExporterHTML::CloseStyleTags(FontStyles style) {
    // Closing runs in the reverse of OpenStyleTags's order, so the tags nest.
    if (style.Contains(fsStrikeOut)) AddData("</strike>");
    if (style.Contains(fsUnderline)) AddData("</u>");
    if (style.Contains(fsItalic)) AddData("</i>");
    if (style.Contains(fsBold)) AddData("</b>");
}

// Colours are opened only where they differ from the page defaults, then any styles.
void ExporterHTML::OpenFirstAttribute(bool backgroundDiffers, bool foregroundDiffers, FontStyles style) {
    if (backgroundDiffers) {
        OpenBackground(m_currentBackground);
    }
    if (foregroundDiffers) {
        OpenForeground(m_currentForeground);
    }
    if (!style.Empty()) {
        OpenStyleTags(m_currentStyle);
    }
}

void ExporterHTML::CloseAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOff) {
    const bool colorChanged = backgroundChanged || foregroundChanged;
    // The style tags sit inside font and span, so any colour change closes all of them before the
    // colour tags.
    if (colorChanged || !stylesOff.Empty()) {
        CloseStyleTags(m_currentStyle);
    }
    // A font tag is open only when the current foreground differs from the font's colour.
    if (colorChanged && m_currentForeground != GetFont().color) {
        AddData("</font>");
    }
    if (backgroundChanged) {
        AddData("</span>");
    }
}

void ExporterHTML::OpenAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOn) {
    const bool colorChanged = backgroundChanged || foregroundChanged;
    // Tags reopen as span, then font, then styles, mirroring the closing order.
    if (backgroundChanged) {
        OpenBackground(m_currentBackground);
    }
    if (colorChanged && m_currentForeground != GetFont().color) {
        OpenForeground(m_currentForeground);
    }
    if (colorChanged || !stylesOn.Empty()) {
        OpenStyleTags(m_currentStyle);
    }
}

void ExporterHTML::CloseLastAttribute() {
    // Closes whatever is still open after the last token, using the same conditions that opened
    // it.
    CloseStyleTags(m_currentStyle);
    if (m_currentForeground != GetFont().color) {
        AddData("</font>");
    }
    if (UseBackground() && m_currentBackground != GetColor()) {
        AddData("</span>");
    }
}

namespace {

// The title comes from a file name, which may hold markup characters: they must stay text.
std::string EscapeTitle(const std::string& title) {
    // The quote character is left as it is, because the title is element text, not an attribute
    // value.
    std::string escaped;
    for (char c : title) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string ExporterHTML::BuildHeader() {
    std::string header;
    if (DocumentForm()) {
        if (!m_createFragment) {
            header = "<html>\r\n<head>\r\n";
            if (Utf8()) {
                header += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n";
            }
            header +=
                "<title>" + EscapeTitle(Title()) + "</title>\r\n</head>\r\n<!-- Generated by Morvel HTML exporter -->\r\n";
            header += "<body text=" + ColorToHtml(GetFont().color) + " bgcolor=" + ColorToHtml(GetColor()) +
                      ">\r\n";
        }
        header += "<pre>\r\n<code><font ";
        // HTML font sizes count from 1, so the stored size is shifted by one.
        if (m_fontSize != fsDefault) {
            header += " size=" + std::to_string(static_cast<int>(m_fontSize) + 1);
        }
        header += " face=\"" + GetFont().name + "\">";
        return header;
    }
    // The platform's HTML clipboard format: a description block with byte offsets, then the page.
    // The fragment's end is appended to the body here, before the header goes in front.
    constexpr std::size_t descriptionSize = 105;
    const std::string_view wrapper = m_createFragment ? "" : "<html>\r\n<head></head>\r\n<body>";
    const std::string_view footer = m_createFragment ? "" : "</body>\r\n</html>";
    // 20 is the length of "<!--StartFragment-->". Example with the page wrapper (29 bytes): 105 +
    // 29 + 20 = 154.
    const std::size_t startFragment = descriptionSize + wrapper.size() + 20;
    // 24 counts "<pre><code>" plus "</code></pre>". BufferSize must be read before the AddData
    // below. A 1000-byte body gives 154 + 24 + 1000 = 1178.
    const std::size_t endFragment = startFragment + 24 + BufferSize();
    // 18 is "<!--EndFragment-->", and footer.size() matches what BuildFooter appends, so 1178 + 18
    // + 16 = 1212.
    const std::size_t endHtml = endFragment + 18 + footer.size();
    AddData("</code></pre><!--EndFragment-->");
    char description[descriptionSize + 1];
    // %.10zu pads each offset to ten digits, so the description is always exactly 105 bytes.
    std::snprintf(
        description, sizeof description,
        "Version:0.9\r\nStartHTML:%.10zu\r\nEndHTML:%.10zu\r\nStartFragment:%.10zu\r\nEndFragment:%.10zu\r\n",
        descriptionSize, endHtml, startFragment, endFragment);
    header = description;
    header += wrapper;
    header += "<!--StartFragment--><pre><code>";
    return header;
}

std::string ExporterHTML::BuildFooter() {
    // The document form closes its font, code and pre tags here, and the page end is added unless
    // only a fragment is wanted.
    std::string footer;
    if (DocumentForm()) {
        footer = "</font>\r\n</code></pre>\r\n";
    }
    if (!m_createFragment) {
        footer += "</body>\r\n</html>";
    }
    return footer;
}

}  // namespace morvel
