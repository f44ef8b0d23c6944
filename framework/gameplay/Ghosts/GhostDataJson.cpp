/*
 * Converts a whole ghost recording to JSON text and back, with one set of limits for both
 * directions. Encode checks the recording first, then builds a tree of JSON values and serializes
 * it. Decode parses the text, fills a default recording member by member and runs the same check
 * at the end, so what the readers let pass as missing is still judged there. The reading helpers
 * return false at the first problem and pass one error pointer down, so the reason that reaches
 * the caller comes from the place that failed.
 */
#include "framework/gameplay/Ghosts/GhostDataJson.h"

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonValue.h"
#include "platform/core/FiniteCheck.h"

#include <cmath>
#include <limits>

namespace MWGameplay
{
namespace
{
using MWCore::Utils::JsonArray;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;
using GhostFrameType = GhostManager::Frame;
using GhostMetadataType = GhostManager::Metadata;

// Returns false in every case, so a caller can record the reason and give up in one return
// statement. A null error pointer drops the text.
bool GhostJsonFail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

// "\"key\" what", built by appending (GCC 12 warns wrongly about a chain of + here).
std::string GhostJsonMemberReason(std::string_view key, std::string_view what)
{
    std::string reason;
    // The 3 covers the two quotes and the space: key "x" with "is not a number" takes 1 + 15 + 3 =
    // 19 characters.
    reason.reserve(key.size() + what.size() + 3);
    reason += '"';
    reason += key;
    reason += "\" ";
    reason += what;
    return reason;
}

// ---- Writing ------------------------------------------------------------------------------------

JsonObject GhostJsonVector(const Engine::Vector3& v)
{
    JsonObject object;
    object.Set("x", v.x);
    object.Set("y", v.y);
    object.Set("z", v.z);
    return object;
}

JsonObject GhostJsonQuaternion(const Engine::Quaternion& q)
{
    JsonObject object;
    object.Set("x", q.x);
    object.Set("y", q.y);
    object.Set("z", q.z);
    object.Set("w", q.w);
    return object;
}

JsonObject GhostJsonMetadata(const GhostMetadataType& data)
{
    JsonObject object;
    object.Set("key", data.key);
    object.Set("vector3Value", GhostJsonVector(data.vector3Value));
    object.Set("integerValue", data.integerValue);
    object.Set("floatValue", data.floatValue);
    return object;
}

JsonObject GhostJsonFrame(const GhostFrameType& frame)
{
    JsonObject object;
    object.Set("position", GhostJsonVector(frame.position));
    object.Set("rotation", GhostJsonQuaternion(frame.rotation));
    object.Set("events", frame.events);
    JsonArray metadata;
    if (frame.metadata)
    {
        metadata.reserve(frame.metadata->size());
        for (const GhostMetadataType& data : *frame.metadata)
            metadata.emplace_back(GhostJsonMetadata(data));
    }
    object.Set("metadata", std::move(metadata));
    return object;
}

// ---- Reading ------------------------------------------------------------------------------------

// A missing member keeps `out`; one of another kind, or past the float range, is an error.
bool GhostJsonReadFloat(const JsonObject& object, std::string_view key, float& out, std::string* error)
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return true;
    const std::optional<double> number = value->NumberValue();
    if (!number)
        return GhostJsonFail(error, GhostJsonMemberReason(key, "is not a number"));
    const float single = static_cast<float>(*number);
    // Both widths are checked because a finite double can overflow the narrower type: 1e39 is a
    // valid double but infinite as a float. The test comes before the store, so a refused number
    // leaves out as it was.
    if (!std::isfinite(*number) || !std::isfinite(single))
        return GhostJsonFail(error, GhostJsonMemberReason(key, "is past the float range"));
    out = single;
    return true;
}

bool GhostJsonReadInt(const JsonObject& object, std::string_view key, int32_t& out, std::string* error)
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return true;
    const std::optional<int64_t> number = value->IntegerValue();
    if (!number)
        return GhostJsonFail(error, GhostJsonMemberReason(key, "is not an integer"));
    // Compared while still 64 bits wide, since narrowing first would hide the overflow: 2147483648
    // is refused here, while -2147483648, an event set with just bit 31, passes.
    if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max())
        return GhostJsonFail(error, GhostJsonMemberReason(key, "is outside 32 bits"));
    out = static_cast<int32_t>(*number);
    return true;
}

// The object member `key`; null both when missing (*present false) and when of another kind.
const JsonObject* GhostJsonChildObject(const JsonObject& object, std::string_view key, bool& ok,
                                       std::string* error)
{
    // ok is written only for a member of the wrong kind, so the caller has to start it at true; a
    // null result with ok still true means the member was missing.
    const JsonValue* value = object.Find(key);
    if (!value)
        return nullptr;
    const JsonObject* child = value->AsObject();
    if (!child)
        ok = GhostJsonFail(error, GhostJsonMemberReason(key, "is not an object"));
    return child;
}

bool GhostJsonReadVector(const JsonObject& object, std::string_view key, Engine::Vector3& out,
                         std::string* error)
{
    bool ok = true;
    const JsonObject* child = GhostJsonChildObject(object, key, ok, error);
    if (!child)
        return ok;
    // The chain stops at the first bad component, which keeps its reason from being overwritten.
    // Components read before it are already stored, so after a failure the vector may be half new;
    // Decode then discards the whole recording.
    return GhostJsonReadFloat(*child, "x", out.x, error) && GhostJsonReadFloat(*child, "y", out.y, error) &&
           GhostJsonReadFloat(*child, "z", out.z, error);
}

bool GhostJsonReadQuaternion(const JsonObject& object, std::string_view key, Engine::Quaternion& out,
                             std::string* error)
{
    bool ok = true;
    const JsonObject* child = GhostJsonChildObject(object, key, ok, error);
    if (!child)
        return ok;
    // Each component is optional on its own: an object with just "w" changes that one and keeps
    // the defaults of the rest. The values are taken as they are, without normalizing.
    return GhostJsonReadFloat(*child, "x", out.x, error) && GhostJsonReadFloat(*child, "y", out.y, error) &&
           GhostJsonReadFloat(*child, "z", out.z, error) && GhostJsonReadFloat(*child, "w", out.w, error);
}

bool GhostJsonReadMetadata(const JsonValue& value, GhostMetadataType& out, std::string* error)
{
    const JsonObject* object = value.AsObject();
    if (!object)
        return GhostJsonFail(error, "a metadata entry is not an object");
    return GhostJsonReadInt(*object, "key", out.key, error) &&
           GhostJsonReadVector(*object, "vector3Value", out.vector3Value, error) &&
           GhostJsonReadInt(*object, "integerValue", out.integerValue, error) &&
           GhostJsonReadFloat(*object, "floatValue", out.floatValue, error);
}

bool GhostJsonReadMetadataList(const JsonObject& object, GhostFrameType& frame, std::string* error)
{
    const JsonValue* value = object.Find("metadata");
    if (!value || value->IsNull())
        return true;
    const JsonArray* list = value->AsArray();
    if (!list)
        return GhostJsonFail(error, "\"metadata\" is not an array");
    // Counted before any entry is converted, so an oversized list costs no copying and leaves the
    // frame's metadata untouched.
    if (list->size() > GhostDataJson::MAX_METADATA_PER_FRAME)
        return GhostJsonFail(error, "a frame has more than " +
                                        std::to_string(GhostDataJson::MAX_METADATA_PER_FRAME) + " metadata");
    for (const JsonValue& entry : *list)
    {
        // Starts from defaults for each entry, so a member missing in one entry cannot inherit the
        // value of the previous one.
        GhostMetadataType data;
        if (!GhostJsonReadMetadata(entry, data, error))
            return false;
        frame.AddMetadata(data);
    }
    return true;
}

bool GhostJsonReadFrame(const JsonValue& value, GhostFrameType& out, std::string* error)
{
    const JsonObject* object = value.AsObject();
    if (!object)
        return GhostJsonFail(error, "a frame is not an object");
    return GhostJsonReadVector(*object, "position", out.position, error) &&
           GhostJsonReadQuaternion(*object, "rotation", out.rotation, error) &&
           GhostJsonReadInt(*object, "events", out.events, error) &&
           GhostJsonReadMetadataList(*object, out, error);
}

bool GhostJsonReadFrames(const JsonObject& root, GhostManager::GhostData& out, std::string* error)
{
    const JsonValue* value = root.Find("m_frames");
    // A missing list passes here and leaves the recording without frames, which IsValid refuses at
    // the end of Decode.
    if (!value)
        return true;
    const JsonArray* frames = value->AsArray();
    if (!frames)
        return GhostJsonFail(error, "\"m_frames\" is not an array");
    if (frames->size() > GhostDataJson::MAX_FRAMES)
        return GhostJsonFail(error, "more than " + std::to_string(GhostDataJson::MAX_FRAMES) + " frames");
    // The size was limited above, so the text cannot ask for more than MAX_FRAMES frames at once.
    // The frames are then filled in place, in the order of the array, and keep the defaults of
    // members they lack.
    out.m_frames.resize(frames->size());
    for (size_t i = 0; i < frames->size(); ++i)
        if (!GhostJsonReadFrame((*frames)[i], out.m_frames[i], error))
            return false;
    return true;
}

// The float reader has already refused such values in text, so this test matters mainly for
// recordings built in memory and handed to Encode.
bool GhostJsonFrameIsFinite(const GhostFrameType& frame)
{
    if (!Engine::IsFinite(frame.position) || !Engine::IsFinite(frame.rotation))
        return false;
    if (frame.metadata)
        for (const GhostMetadataType& data : *frame.metadata)
            if (!Engine::IsFinite(data.vector3Value) || !std::isfinite(data.floatValue))
                return false;
    return true;
}
} // namespace

bool GhostDataJson::IsValid(const GhostData& data, std::string* error)
{
    // Written as a negated comparison so that NaN fails too: every ordered comparison with NaN is
    // false. Infinity passes the first half and is caught by the second.
    if (!(data.m_frameRate > 0.0f) || !std::isfinite(data.m_frameRate))
        return GhostJsonFail(error, "the frame rate is not a positive number");
    // Zero is allowed here, unlike for the frame rate, so a run finished at the moment it began
    // can still be saved.
    if (!(data.m_recordingTime >= 0.0f) || !std::isfinite(data.m_recordingTime))
        return GhostJsonFail(error, "the recording time is negative or not a number");
    if (data.m_frames.empty())
        return GhostJsonFail(error, "the recording has no frames");
    if (data.m_frames.size() > MAX_FRAMES)
        return GhostJsonFail(error, "more than " + std::to_string(MAX_FRAMES) + " frames");
    for (const GhostFrameType& frame : data.m_frames)
    {
        if (frame.metadata && frame.metadata->size() > MAX_METADATA_PER_FRAME)
            return GhostJsonFail(error, "a frame has more than " + std::to_string(MAX_METADATA_PER_FRAME) +
                                            " metadata");
        if (!GhostJsonFrameIsFinite(frame))
            return GhostJsonFail(error, "a frame holds a value that is not a finite number");
    }
    return true;
}

std::optional<std::string> GhostDataJson::Encode(const GhostData& data, std::string* error)
{
    // Checking first means the code below can count on finite numbers and bounded lists.
    if (!IsValid(data, error))
        return std::nullopt;
    JsonArray frames;
    frames.reserve(data.m_frames.size());
    for (const GhostFrameType& frame : data.m_frames)
        frames.emplace_back(GhostJsonFrame(frame));
    JsonObject root;
    root.Set("m_fileName", data.m_fileName);
    root.Set("m_recordingTime", data.m_recordingTime);
    root.Set("m_frameRate", data.m_frameRate);
    root.Set("m_frames", std::move(frames));
    std::optional<std::string> text = JsonSerializer::JsonEncode(root);
    if (!text)
    {
        GhostJsonFail(error, "the recording cannot be written as JSON");
        return std::nullopt;
    }
    // The limits on frames and metadata do not bound the length: 200000 frames with 64 entries
    // each are 12.8 million entries, far more than 67108864 bytes can hold. The real size is known
    // only once the text exists.
    if (text->size() > MAX_FILE_BYTES)
    {
        GhostJsonFail(error, "the recording is longer than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        return std::nullopt;
    }
    return text;
}

std::optional<GhostDataJson::GhostData> GhostDataJson::Decode(std::string_view text, std::string* error)
{
    if (text.size() > MAX_FILE_BYTES)
    {
        GhostJsonFail(error, "the file is longer than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        return std::nullopt;
    }
    const std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
    // root points into value, so value has to outlive each use of root below.
    const JsonObject* root = value ? value->AsObject() : nullptr;
    if (!root)
    {
        // value is empty when parsing failed, and set when the text parsed to something else, such
        // as an array.
        GhostJsonFail(error, value ? "the text is not a JSON object" : "the text is not valid JSON");
        return std::nullopt;
    }
    GhostData data;
    if (const JsonValue* name = root->Find("m_fileName"))
    {
        const std::string* nameText = name->AsString();
        if (!nameText)
        {
            GhostJsonFail(error, "\"m_fileName\" is not a string");
            return std::nullopt;
        }
        data.m_fileName = *nameText;
    }
    // The order matters: IsValid runs last because it looks at the complete recording. A text
    // without "m_frameRate" gets through the readers with the default 0 and is refused there.
    if (!GhostJsonReadFloat(*root, "m_recordingTime", data.m_recordingTime, error) ||
        !GhostJsonReadFloat(*root, "m_frameRate", data.m_frameRate, error) ||
        !GhostJsonReadFrames(*root, data, error) || !IsValid(data, error))
        return std::nullopt;
    // An empty list was written for a frame without metadata: read it back as absent.
    for (GhostFrameType& frame : data.m_frames)
        if (frame.metadata && frame.metadata->empty())
            frame.metadata.reset();
    return data;
}

} // namespace MWGameplay
