/*
 * Walks a HID report descriptor item by item and derives, for each top-level collection, what
 * Windows would report: its usage page and usage, the longest report of each type in bytes, and
 * the Variable value fields with their report IDs. ReadItem splits the bytes into items.
 * DescriptorWalker keeps the global state with its Push/Pop stack, the local state that the next
 * main item consumes, the collection depth and the bit count per report ID. The first malformed
 * item stops the walk with an error naming its offset, and any error empties the collection list,
 * so callers get all or nothing.
 */
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace {

// HIDP_CAPS holds report lengths in 16 bits, and the report ID byte is part of them.
constexpr std::uint64_t kMaxReportBits = (0xFFFFu - 1u) * 8u;
// A prefix of this value starts a long item whose next two bytes give its data size and tag.
constexpr std::uint8_t kLongItemPrefix = 0xFE;

// The item type sits in bits 2 and 3 of the prefix byte.
enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace MainTag {
// Tags sit in the high four bits of the prefix, and the same value means a different item for each
// type.
constexpr std::uint8_t kInput = 0x8, kOutput = 0x9, kCollection = 0xA, kFeature = 0xB, kEndCollection = 0xC;
}
namespace GlobalTag {
constexpr std::uint8_t kUsagePage = 0x0, kLogicalMin = 0x1, kLogicalMax = 0x2, kPhysicalMin = 0x3, kPhysicalMax = 0x4,
                       kReportSize = 0x7, kReportId = 0x8, kReportCount = 0x9, kPush = 0xA, kPop = 0xB;
}
namespace LocalTag {
constexpr std::uint8_t kUsage = 0x0, kUsageMin = 0x1, kUsageMax = 0x2, kDelimiter = 0xA;
}

// Bit 1 of a main item's data is the Variable flag; when it is clear, the field is an array.
constexpr std::uint32_t kVariableFlag = 0x02;

struct Item {
    ItemType type = ItemType::Reserved;
    std::uint8_t tag = 0;
    std::uint8_t dataSize = 0;
    std::uint32_t data = 0; // little-endian, zero-extended; long items carry none we use
    std::size_t length = 0; // prefix and data
    bool isLong = false;
};

// Nothing when the item runs past the end of the descriptor.
std::optional<Item> ReadItem(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // Callers pass an offset below bytes.size(), so left is at least 1 and reading the prefix
    // stays in range.
    const std::size_t left = bytes.size() - offset;
    const std::uint8_t prefix = bytes[offset];
    if (prefix == kLongItemPrefix) {
        // left is checked against 3 before the subtraction, so the unsigned value cannot wrap; a
        // long item needs its three header bytes plus its data.
        if (left < 3 || left - 3 < bytes[offset + 1])
            return std::nullopt;
        return Item{ItemType::Reserved, bytes[offset + 2], 0, 0, 3u + bytes[offset + 1], true};
    }
    static constexpr std::uint8_t kDataSizes[] = {0, 1, 2, 4};
    Item item;
    // The low two bits encode the data size, with code 3 meaning four bytes: prefix 0x27 gives
    // four data bytes, type Global (1) and tag 2, Logical Maximum.
    item.dataSize = kDataSizes[prefix & 0x3];
    // left is at least 1 here, so left - 1 is the number of bytes after the prefix.
    if (left - 1 < item.dataSize)
        return std::nullopt;
    item.type = static_cast<ItemType>((prefix >> 2) & 0x3);
    item.tag = prefix >> 4;
    item.length = 1u + item.dataSize;
    for (std::size_t i = 0; i < item.dataSize; ++i)
        item.data |= static_cast<std::uint32_t>(bytes[offset + 1 + i]) << (8 * i);
    return item;
}

std::int32_t SignedData(const Item& item)
{
    // Sign-extends from the item's own size: one byte 0xFF gives -1, two bytes 0x00FF give 255,
    // and an item with no data gives 0.
    switch (item.dataSize) {
    case 1:
        return static_cast<std::int8_t>(item.data);
    case 2:
        return static_cast<std::int16_t>(item.data);
    default:
        return static_cast<std::int32_t>(item.data);
    }
}

// The global items in force; they persist across main items and are saved and restored only by
// Push and Pop.
struct GlobalState {
    std::uint16_t usagePage = 0;
    std::int32_t logicalMin = 0;
    std::int32_t logicalMax = 0;
    std::int32_t physicalMin = 0;
    std::int32_t physicalMax = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// A usage as written: a 4-byte usage carries its own page, a shorter one takes the usage page in
// force when the main item comes (as Windows resolves it).
struct WrittenUsage {
    std::uint32_t value = 0;
    bool extended = false;

    std::uint16_t Page(const GlobalState& globals) const
    {
        // A 4-byte usage 0x00090001 gives page 0x0009 and Id 0x0001 whatever the current usage
        // page.
        return extended ? static_cast<std::uint16_t>(value >> 16) : globals.usagePage;
    }
    std::uint16_t Id() const { return static_cast<std::uint16_t>(value); }
};

struct LocalState {
    std::optional<WrittenUsage> firstUsage; // the first Usage, Usage Minimum or Usage Maximum
    bool inDelimiter = false;
};

class DescriptorWalker {
public:
    explicit DescriptorWalker(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    ParsedDescriptor Run()
    {
        std::size_t offset = 0;
        // The walk stops at the first error, so no later item is interpreted on top of
        // inconsistent state.
        while (offset < bytes_.size() && result_.Ok()) {
            const std::optional<Item> item = ReadItem(bytes_, offset);
            if (!item) {
                Fail("truncated item", offset);
                break;
            }
            Handle(*item, offset);
            offset += item->length;
        }
        // The end-of-descriptor checks run only when every item was accepted, so the first error
        // stays the reported one.
        if (result_.Ok())
            CheckComplete();
        // Clearing on any failure means a caller never sees collections from a partly understood
        // descriptor.
        if (!result_.Ok())
            result_.collections.clear();
        return std::move(result_);
    }

private:
    void Fail(const std::string& what, std::size_t offset)
    {
        result_.error = what + " at byte " + std::to_string(offset);
    }

    void Handle(const Item& item, std::size_t offset)
    {
        // Long items are skipped by their length without touching any state.
        if (item.isLong)
            return; // no long item tags are defined
        switch (item.type) {
        case ItemType::Main:
            MainItem(item, offset);
            break;
        case ItemType::Global:
            GlobalItem(item, offset);
            break;
        case ItemType::Local:
            LocalItem(item, offset);
            break;
        case ItemType::Reserved:
            break;
        }
    }

    void MainItem(const Item& item, std::size_t offset)
    {
        // Only local usage items may appear between a delimiter open and its close.
        if (locals_.inDelimiter)
            return Fail("main item inside a delimiter set", offset);
        switch (item.tag) {
        case MainTag::kCollection:
            OpenCollection();
            break;
        case MainTag::kEndCollection:
            CloseCollection(offset);
            break;
        case MainTag::kInput:
            Field(ReportType::Input, item.data, offset);
            break;
        case MainTag::kOutput:
            Field(ReportType::Output, item.data, offset);
            break;
        case MainTag::kFeature:
            Field(ReportType::Feature, item.data, offset);
            break;
        default:
            break;
        }
        // Local items apply to one main item only, so they are dropped after every main item,
        // including collection and unknown ones.
        locals_ = LocalState{};
    }

    void OpenCollection()
    {
        // Only the outermost collection starts a new entry; nested ones just raise the depth and
        // add their fields to it.
        if (depth_++ > 0)
            return;
        TopLevelCollection& collection = result_.collections.emplace_back();
        // A collection with no preceding usage keeps page and usage 0.
        if (locals_.firstUsage) {
            collection.usagePage = locals_.firstUsage->Page(globals_);
            collection.usage = locals_.firstUsage->Id();
        }
        // Report sizes are counted separately for each top-level collection.
        reportBits_ = {};
    }

    void CloseCollection(std::size_t offset)
    {
        // Checked before the decrement, so depth_ cannot wrap below zero.
        if (depth_ == 0)
            return Fail("End Collection without an open collection", offset);
        if (--depth_ > 0)
            return;
        TopLevelCollection& collection = result_.collections.back();
        for (std::size_t type = 0; type < kReportTypeCount; ++type) {
            std::uint64_t longest = 0;
            for (const auto& [id, bits] : reportBits_[type])
                longest = std::max(longest, bits);
            // The length is the bits of the longest report ID rounded up to bytes, plus the ID
            // byte: 40 bits give 1 + 5 = 6. A type with no fields stays 0, and the bit cap keeps
            // the result within 65535.
            if (!reportBits_[type].empty())
                collection.reportByteLength[type] = static_cast<std::uint16_t>(1 + (longest + 7) / 8);
        }
    }

    void Field(ReportType type, std::uint32_t flags, std::size_t offset)
    {
        if (depth_ == 0)
            return Fail("main item outside any collection", offset);
        // Fields of every kind, constants and arrays included, add to the bit count of the report
        // ID in force, which is 0 before any Report ID item.
        std::uint64_t& bits = reportBits_[static_cast<std::size_t>(type)][globals_.reportId];
        // The 64-bit product cannot overflow for a 32-bit size and count; 8 bits times 5 gives 40.
        bits += std::uint64_t{globals_.reportSize} * globals_.reportCount;
        if (bits > kMaxReportBits)
            return Fail("report " + std::to_string(globals_.reportId) + " longer than 65534 bytes", offset);
        // Only Variable fields wider than one bit that have a usage become value caps: an 8-bit
        // value with a usage counts, while a one-bit button or a padding constant without a usage
        // does not.
        if ((flags & kVariableFlag) == 0 || globals_.reportSize <= 1 || !locals_.firstUsage)
            return;
        ValueCap cap;
        cap.type = type;
        cap.reportId = globals_.reportId;
        cap.usagePage = locals_.firstUsage->Page(globals_);
        cap.usage = locals_.firstUsage->Id();
        cap.bitSize = globals_.reportSize;
        cap.reportCount = globals_.reportCount;
        cap.logicalMin = globals_.logicalMin;
        cap.logicalMax = globals_.logicalMax;
        cap.physicalMin = globals_.physicalMin;
        cap.physicalMax = globals_.physicalMax;
        result_.collections.back().valueCaps.push_back(cap);
    }

    void GlobalItem(const Item& item, std::size_t offset)
    {
        switch (item.tag) {
        case GlobalTag::kUsagePage:
            // Only the low 16 bits of the page are kept.
            globals_.usagePage = static_cast<std::uint16_t>(item.data);
            break;
        case GlobalTag::kLogicalMin:
            globals_.logicalMin = SignedData(item);
            break;
        case GlobalTag::kLogicalMax:
            globals_.logicalMax = SignedData(item);
            break;
        case GlobalTag::kPhysicalMin:
            globals_.physicalMin = SignedData(item);
            break;
        case GlobalTag::kPhysicalMax:
            globals_.physicalMax = SignedData(item);
            break;
        case GlobalTag::kReportSize:
            globals_.reportSize = item.data;
            break;
        case GlobalTag::kReportCount:
            globals_.reportCount = item.data;
            break;
        case GlobalTag::kReportId:
            // Report ID 0 stands for descriptors with no Report ID items, so it cannot be declared
            // explicitly.
            if (item.data == 0 || item.data > 0xFF)
                return Fail("report ID " + std::to_string(item.data) + " outside 1..255", offset);
            globals_.reportId = static_cast<std::uint8_t>(item.data);
            break;
        case GlobalTag::kPush:
            // Push saves all the globals, the report ID included, and Pop restores all of them.
            pushed_.push_back(globals_);
            break;
        case GlobalTag::kPop:
            if (pushed_.empty())
                return Fail("Pop without Push", offset);
            globals_ = pushed_.back();
            pushed_.pop_back();
            break;
        default:
            break; // units and exponents do not change what is reported here
        }
    }

    void LocalItem(const Item& item, std::size_t offset)
    {
        switch (item.tag) {
        case LocalTag::kUsage:
        case LocalTag::kUsageMin:
        case LocalTag::kUsageMax:
            // Only the first usage, of any of the three kinds, decides the page and usage that are
            // recorded.
            if (!locals_.firstUsage)
                locals_.firstUsage = WrittenUsage{item.data, item.dataSize == 4};
            break;
        case LocalTag::kDelimiter:
            // Nonzero data opens a set and zero closes one; opening while a set is open, or
            // closing while none is, is an error.
            if ((item.data != 0) == locals_.inDelimiter)
                return Fail(item.data != 0 ? "nested delimiter set" : "delimiter close without open", offset);
            locals_.inDelimiter = item.data != 0;
            break;
        default:
            break;
        }
    }

    void CheckComplete()
    {
        // Unclosed collections are reported before an open delimiter or an empty descriptor.
        if (depth_ > 0)
            result_.error = std::to_string(depth_) + " collection(s) not closed at the end";
        else if (locals_.inDelimiter)
            result_.error = "delimiter set not closed at the end";
        else if (result_.collections.empty())
            result_.error = "no top-level collection";
    }

    std::span<const std::uint8_t> bytes_;
    ParsedDescriptor result_;
    GlobalState globals_;
    std::vector<GlobalState> pushed_;
    LocalState locals_;
    std::size_t depth_ = 0;
    // Bits per report ID of the open top-level collection, by report type.
    std::array<std::map<std::uint8_t, std::uint64_t>, kReportTypeCount> reportBits_;
};

// IDs are separated by commas without spaces; no IDs give an empty text.
std::string JoinIds(const std::vector<std::uint8_t>& ids)
{
    std::string text;
    for (std::uint8_t id : ids) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

} // namespace

std::vector<std::uint8_t> TopLevelCollection::ValueReportIds(ReportType type) const
{
    std::vector<std::uint8_t> ids;
    for (const ValueCap& cap : valueCaps)
        if (cap.type == type)
            ids.push_back(cap.reportId);
    // Sorting followed by std::unique removes duplicates, so a report ID with several value fields
    // appears once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

ParsedDescriptor ParseReportDescriptor(std::span<const std::uint8_t> bytes)
{
    return DescriptorWalker(bytes).Run();
}

std::string UsageHex(std::uint16_t value)
{
    char text[8];
    // The buffer holds "0x", four digits and the terminator.
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

std::string DescribeCollection(const TopLevelCollection& collection)
{
    // Everything goes on one line, with lengths in decimal and usages in hex.
    return "collection usage_page=" + UsageHex(collection.usagePage) + " usage=" + UsageHex(collection.usage)
           + " input_len=" + std::to_string(collection.ByteLength(ReportType::Input))
           + " output_len=" + std::to_string(collection.ByteLength(ReportType::Output))
           + " feature_len=" + std::to_string(collection.ByteLength(ReportType::Feature))
           + " input_value_ids=" + JoinIds(collection.ValueReportIds(ReportType::Input))
           + " output_value_ids=" + JoinIds(collection.ValueReportIds(ReportType::Output))
           + " feature_value_ids=" + JoinIds(collection.ValueReportIds(ReportType::Feature));
}
