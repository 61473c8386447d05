/*
 * Reads what Windows holds in a module's resources for the host. LoadBitmapResource copies one
 * bitmap's DIB bytes by number, and ReadBitmapFacts calls it once for each distinct bitmap the
 * records' elements name, then parses the bytes with ReadDib. ListResources walks types, then
 * names, then languages through three nested enumeration callbacks that share one vector passed as
 * the callback parameter. ReadVersionFacts reads the file's version block: its fixed numbers
 * first, then the strings of one table.
 */
#include "gauge_host/loader/module_resources.h"

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "common/utf16.h"
#include "gauge_host/records/dib_reader.h"

namespace {

std::string ResourceText(LPCSTR id, bool is_type)
{
    // A type or name given as a string is returned as is; an integer id becomes its number, and a
    // listed type number becomes its word, so type 2 gives "bitmap" and type 9 gives "type 9".
    if (!IS_INTRESOURCE(id))
        return id;
    const unsigned number = unsigned(reinterpret_cast<uintptr_t>(id));
    if (is_type) {
        switch (number) {
        case 2: return "bitmap";     // RT_BITMAP
        case 3: return "icon";       // RT_ICON
        case 6: return "string";     // RT_STRING
        case 14: return "icons";     // RT_GROUP_ICON
        case 16: return "version";   // RT_VERSION
        case 24: return "manifest";  // RT_MANIFEST
        }
        return "type " + std::to_string(number);
    }
    return std::to_string(number);
}

// Adds one entry for each type, name and language, with a size of 0 when the resource cannot be
// found again; returning TRUE keeps the enumeration going.
BOOL CALLBACK AddLanguage(HMODULE module, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param)
{
    auto* entries = reinterpret_cast<std::vector<ResourceEntry>*>(param);
    HRSRC found = FindResourceExA(module, type, name, language);
    entries->push_back(
        {ResourceText(type, true), ResourceText(name, false), language, found ? SizeofResource(module, found) : 0});
    return TRUE;
}

// Returns TRUE whatever the inner enumeration does, so a type or name that fails to enumerate does
// not stop the rest.
BOOL CALLBACK AddName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param)
{
    EnumResourceLanguagesA(module, type, name, AddLanguage, param);
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE module, LPSTR type, LONG_PTR param)
{
    EnumResourceNamesA(module, type, AddName, param);
    return TRUE;
}

std::string VersionText(DWORD most, DWORD least)
{
    char text[48];
    snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(HIWORD(most)), unsigned(LOWORD(most)),
             unsigned(HIWORD(least)), unsigned(LOWORD(least)));
    return text;
}

}  // namespace

bool LoadBitmapResource(void* resource, int32_t number, std::vector<uint8_t>* dib, std::string* error)
{
    HMODULE module = static_cast<HMODULE>(resource);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(number), MAKEINTRESOURCEA(2));  // RT_BITMAP
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        *error = "no bitmap resource with this number in the module";
        return false;
    }
    const auto* first = static_cast<const uint8_t*>(bytes);
    dib->assign(first, first + SizeofResource(module, found));
    return true;
}

std::map<int32_t, BitmapFacts> ReadBitmapFacts(HMODULE module, const ModuleRecords& records)
{
    std::map<int32_t, BitmapFacts> facts;
    for (const GaugeRecords& gauge : records.gauges)
        for (const ElementRecord& element : gauge.elements) {
            const int32_t number = element.header.bitmap;
            // Elements with no bitmap are skipped, and so is a number already in the map, so a
            // bitmap that several elements share is read only once.
            if (number == BITMAP_NONE || facts.count(number))
                continue;
            std::vector<uint8_t> bytes;
            Dib dib;
            // Inserting the entry before loading means a failure leaves it holding only the error
            // text that either call wrote into b.error.
            BitmapFacts& b = facts[number];
            if (LoadBitmapResource(module, number, &bytes, &b.error) &&
                ReadDib(bytes.data(), bytes.size(), &dib, &b.error))
                b = {dib.width, dib.height, dib.bits_per_pixel, dib.colours, ""};
        }
    return facts;
}

std::vector<ResourceEntry> ListResources(HMODULE module)
{
    std::vector<ResourceEntry> entries;
    EnumResourceTypesA(module, AddType, reinterpret_cast<LONG_PTR>(&entries));
    return entries;
}

void ReadVersionFacts(const char* path, ModuleFacts* facts)
{
    const std::wstring file = Utf16(path);
    DWORD ignored = 0;
    // A size of 0 means no version resource; the empty block is then caught by the check below
    // before any query runs.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<uint8_t> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!size || !GetFileVersionInfoW(file.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof *fixed) {
        facts->version_error = "no version resource";
        return;
    }
    facts->file_version = VersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    facts->product_version = VersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS);

    // The first translation names the string table; US English Unicode if none.
    WORD* translation = nullptr;
    char table[16] = "040904b0";
    // The translation holds a language and a code page as two WORDs, so at least 4 bytes means one
    // pair is there: 0x0409 and 0x04b0 give "040904b0".
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= 4)
        snprintf(table, sizeof table, "%04x%04x", unsigned(translation[0]), unsigned(translation[1]));
    static const char* const keys[] = {
        "Comments",         "CompanyName",     "FileDescription", "FileVersion",
        "InternalName",     "LegalCopyright",  "LegalTrademarks", "OriginalFilename",
        "PrivateBuild",     "ProductName",     "ProductVersion",  "SpecialBuild",
    };
    for (const char* key : keys) {
        const std::wstring query = Utf16(std::string("\\StringFileInfo\\") + table + "\\" + key);
        // A key the table lacks is skipped, and each value is cut at its first terminator within
        // the reported length.
        wchar_t* value = nullptr;
        // The string's length, in characters, counts its terminator.
        if (VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value)
            facts->version_strings.push_back({key, Utf8(std::wstring(value, wcsnlen(value, length)))});
    }
}
