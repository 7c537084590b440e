#include "platform/dialog_template.h"

#include "platform/little_endian.h"

namespace {

constexpr DWORD kDsSetFont = 0x40; // DS_SETFONT: a font block follows the title

// A bounds-checked little-endian cursor over the template; any read past the end sets `ok`
// to false and yields zeros, so a truncated template is detected once at the end.
class Reader {
public:
    explicit Reader(ResourceData bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }

    BYTE Byte()
    {
        if (!Need(1))
            return 0;
        return m_bytes.data[m_pos++];
    }
    WORD PeekWord()
    {
        if (!Need(2))
            return 0;
        return ReadWord(m_bytes.data + m_pos);
    }
    WORD Word()
    {
        const WORD v = PeekWord();
        if (m_ok)
            m_pos += 2;
        return v;
    }
    DWORD Dword()
    {
        if (!Need(4))
            return 0;
        const DWORD v = ReadDword(m_bytes.data + m_pos);
        m_pos += 4;
        return v;
    }
    short Short() { return static_cast<short>(Word()); }

    // A NUL-terminated UTF-16 string.
    std::string String()
    {
        const std::size_t start = m_pos;
        std::size_t units = 0;
        while (m_ok && Word() != 0)
            ++units;
        return m_ok ? Utf16LeToUtf8(m_bytes.data + start, units) : std::string();
    }

    // sz_Or_Ord: 0x0000 for none, 0xFFFF followed by an ordinal, otherwise a string.
    SzOrOrd NameOrOrdinal()
    {
        SzOrOrd field;
        const WORD first = PeekWord();
        if (first == 0x0000) {
            Word();
        } else if (first == 0xFFFF) {
            Word();
            field.isOrdinal = true;
            field.ordinal = Word();
        } else {
            field.text = String();
        }
        return field;
    }

    std::vector<BYTE> Bytes(std::size_t n)
    {
        if (!Need(n))
            return {};
        std::vector<BYTE> out(m_bytes.data + m_pos, m_bytes.data + m_pos + n);
        m_pos += n;
        return out;
    }

    // Items start on a DWORD boundary, counted from the start of the template.
    void AlignDword()
    {
        const std::size_t aligned = (m_pos + 3) & ~std::size_t(3);
        if (aligned > m_bytes.size)
            m_ok = false;
        else
            m_pos = aligned;
    }

private:
    bool Need(std::size_t n)
    {
        if (m_ok && n <= m_bytes.size - m_pos)
            return true;
        m_ok = false;
        return false;
    }

    ResourceData m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// DLGITEMTEMPLATE: style, extended style, x, y, cx, cy, WORD id (0xFFFF reads as -1).
// DLGITEMTEMPLATEEX: help id, extended style, style, x, y, cx, cy, DWORD id.
// Both then hold class and title as sz_Or_Ord and a WORD count of creation-data bytes that
// follow it.
DialogItemTemplate ReadItem(Reader& in, bool extended)
{
    DialogItemTemplate item;
    in.AlignDword();
    if (extended) {
        item.helpId = in.Dword();
        item.exStyle = in.Dword();
        item.style = in.Dword();
    } else {
        item.style = in.Dword();
        item.exStyle = in.Dword();
    }
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    if (extended) {
        item.id = static_cast<int>(static_cast<std::int32_t>(in.Dword()));
    } else {
        const WORD id = in.Word();
        item.id = id == 0xFFFF ? -1 : id;
    }
    item.windowClass = in.NameOrOrdinal();
    item.title = in.NameOrOrdinal();
    item.creationData = in.Bytes(in.Word());
    return item;
}

} // namespace

// DLGTEMPLATE: style, extended style, item count, x, y, cx, cy, menu, class, title, and with
// DS_SETFONT the point size and face. DLGTEMPLATEEX opens with version 1 and signature 0xFFFF,
// then help id, extended style, style, and the same fields; its font block adds weight,
// italic and character set between point size and face.
bool ParseDialogTemplate(ResourceData bytes, DialogTemplate& out)
{
    if (!bytes)
        return false;
    Reader in(bytes);
    DialogTemplate t;
    const WORD first = in.Word();
    const WORD second = in.Word();
    t.extended = first == 1 && second == 0xFFFF;
    if (t.extended) {
        t.version = first;
        t.signature = second;
        t.helpId = in.Dword();
        t.exStyle = in.Dword();
        t.style = in.Dword();
    } else {
        t.style = DWORD(first) | (DWORD(second) << 16);
        t.exStyle = in.Dword();
    }
    const WORD itemCount = in.Word();
    t.x = in.Short();
    t.y = in.Short();
    t.cx = in.Short();
    t.cy = in.Short();
    t.menu = in.NameOrOrdinal();
    t.windowClass = in.NameOrOrdinal();
    t.title = in.String();
    if (t.style & kDsSetFont) {
        t.pointSize = in.Word();
        if (t.extended) {
            t.weight = in.Word();
            t.italic = in.Byte();
            t.charset = in.Byte();
        }
        t.typeface = in.String();
    }
    for (WORD i = 0; i < itemCount && in.ok(); ++i)
        t.items.push_back(ReadItem(in, t.extended));
    if (!in.ok())
        return false;
    out = std::move(t);
    return true;
}
