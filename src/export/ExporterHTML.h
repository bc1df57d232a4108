#pragma once
// The HTML exporter: a page showing the source in a fixed-pitch font inside a preformatted block,
// tokens coloured by font tags and background spans, styled by b, i, u and strike tags.

#include <string>

#include "export/Exporter.h"

namespace morvel {

// The HTML font size 1 to 7 of the opening font tag; fsDefault writes none.
enum HTMLFontSize { fs01, fs02, fs03, fs04, fs05, fs06, fs07, fsDefault };

// "#RRGGBB" in double quotes; system colours map through the fixed system colour table.
std::string ColorToHtml(Color color);

class ExporterHTML : public CustomExporter {
public:
    ExporterHTML();

    std::string FormatName() const override { return "HTML"; }

    morvel::HTMLFontSize GetHTMLFontSize() const { return m_fontSize; }
    void SetHTMLFontSize(morvel::HTMLFontSize value) { m_fontSize = value; }
    // True: no html, head and body wrapper, for embedding in another page.
    bool CreateHTMLFragment() const { return m_createFragment; }
    void SetCreateHTMLFragment(bool value) { m_createFragment = value; }

protected:
    void CloseAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOff) override;
    void OpenAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOn) override;
    void CloseLastAttribute() override;
    void OpenFirstAttribute(bool backgroundDiffers, bool foregroundDiffers, FontStyles style) override;
    void WriteNewLine() override { AddNewLine(); }
    std::string BuildFooter() override;
    std::string BuildHeader() override;
    void AppendCharacter(char32_t codePoint, std::string_view bytes, std::string& out) const override;

private:
    void OpenBackground(Color color);
    void OpenForeground(Color color);
    void OpenStyleTags(FontStyles style);
    void CloseStyleTags(FontStyles style);

    morvel::HTMLFontSize m_fontSize = fs03;
    bool m_createFragment = false;
};

}  // namespace morvel
