#pragma once
// The RTF exporter: one font, a colour table of the colours the tokens use, an information group,
// one paragraph mark per source line; colours and styles switch with control words.

#include <string>
#include <vector>

#include "export/Exporter.h"

namespace morvel {

class ExporterRTF : public CustomExporter {
public:
    ExporterRTF();

    std::string FormatName() const override { return "RTF"; }
    // Empties the buffer and the colour list.
    void Clear() override;
    // The colour's number in the colour table; a new colour is appended. Values compare as
    // stored: clWindow and 0xFFFFFF are two entries.
    int ColorIndex(Color color);

protected:
    void CloseAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOff) override;
    void OpenAttribute(bool backgroundChanged, bool foregroundChanged, FontStyles stylesOn) override;
    void CloseLastAttribute() override {}
    void OpenFirstAttribute(bool backgroundDiffers, bool foregroundDiffers, FontStyles style) override;
    void WriteNewLine() override { AddData("\r\n\\par "); }
    std::string BuildFooter() override { return "}"; }
    std::string BuildHeader() override;
    void AppendCharacter(char32_t codePoint, std::string_view bytes, std::string& out) const override;

private:
    void WriteControl(std::string_view word);
    void WriteColorControl(std::string_view word, Color color);

    bool m_pendingSpace = false;
    std::vector<Color> m_colors;
};

}  // namespace morvel
