#include "engine/assets/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/assets/PersistentEvent.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

const Json* FindMember(const Json& object, std::string_view name) {
    for (const auto& member : object.get_ref<const Json::object_t&>())
        if (member.first == name) return &member.second;
    return nullptr;
}

// A preview of a value for a message, at most 60 characters, in the compact JSON form. It
// walks the value with a stack of its own and stops once the preview is full, so a value
// nested 100,000 deep or megabytes long costs no more than a short one and no stack.
std::string Shown(const Json& j) {
    constexpr std::size_t kLength = 60;
    constexpr auto kReplace = Json::error_handler_t::replace;
    std::string text;
    auto scalar = [&](const Json& v) {
        if (v.is_string()) {
            // Only the start of a long string can show; invalid UTF-8 from the cut is replaced.
            const std::string& s = v.get_ref<const std::string&>();
            text += Json(s.substr(0, kLength + 1)).dump(-1, ' ', false, kReplace);
        } else {
            text += v.dump(-1, ' ', false, kReplace);
        }
    };
    struct Frame {
        const Json* value;
        Json::const_iterator next;
        bool first;
    };
    std::vector<Frame> open;
    auto enter = [&](const Json& v) {
        if (!v.is_structured()) return scalar(v);
        text += v.is_array() ? '[' : '{';
        open.push_back({&v, v.cbegin(), true});
    };
    enter(j);
    while (!open.empty() && text.size() <= kLength) {
        Frame& f = open.back();
        if (f.next == f.value->cend()) {
            text += f.value->is_array() ? ']' : '}';
            open.pop_back();
            continue;
        }
        if (!f.first) text += ',';
        f.first = false;
        const Json& child = *f.next;
        if (f.value->is_object()) text += Json(f.next.key()).dump(-1, ' ', false, kReplace) + ":";
        ++f.next;
        enter(child);  // may grow `open`: `f` is not used after this
    }
    if (text.size() > kLength) text = text.substr(0, kLength - 3) + "...";
    return text;
}

std::string Expected(std::string_view what, const Json& got) {
    return "expected " + std::string(what) + ", got " + Shown(got) + "; the field keeps its value";
}

// Widens a float through its shortest decimal text, so 0.1f is written as 0.1.
double FloatAsDouble(float f) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = f;
    std::from_chars(buffer, end, d);
    return d;
}

Json FloatToJson(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return single ? FloatAsDouble(static_cast<float>(value)) : value;
}

// Reads a JSON number (or "NaN" / "Infinity" / "-Infinity") as a double.
bool ReadNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<double>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool ReadInteger(const Json& j, std::int64_t& out) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::floor(d) || !(d >= -9.2e18 && d <= 9.2e18)) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

class Reader;

bool ReadValue(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx, const JsonReadOptions& opt);

class Reader final : public FieldVisitor {
public:
    Reader(const Json& object, std::string prefix, LoadContext& ctx, const JsonReadOptions& opt)
        : m_object(object), m_prefix(std::move(prefix)), m_ctx(ctx), m_opt(opt) {}

    void Visit(std::string_view name, const FieldRef& field) override {
        if (m_opt.reportUnknownMembers) m_seen.push_back(name);
        const Json* member = FindMember(m_object, name);
        if (!member) return;
        std::string path = m_prefix;
        path += name;
        ReadValue(*member, field, path, m_ctx, m_opt);
    }

    void ReportUnknown(std::span<const std::string_view> ignored) {
        if (!m_opt.reportUnknownMembers) return;
        for (const auto& member : m_object.get_ref<const Json::object_t&>()) {
            const std::string_view key = member.first;
            if (!key.empty() && key.front() == '$') continue;
            bool known = false;
            for (std::string_view s : m_seen) known = known || s == key;
            for (std::string_view s : ignored) known = known || s == key;
            if (!known) m_ctx.FieldProblem(m_prefix + std::string(key), "no such field; ignored");
        }
    }

private:
    const Json& m_object;
    std::string m_prefix;
    LoadContext& m_ctx;
    const JsonReadOptions& m_opt;
    std::vector<std::string_view> m_seen;
};

bool ReadRecord(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx,
                const JsonReadOptions& opt) {
    if (!j.is_object()) {
        ctx.FieldProblem(path, Expected("an object", j));
        return false;
    }
    const std::size_t before = ctx.problems();
    JsonReadOptions inner = opt;
    inner.ignoredMembers = {};
    Reader reader(j, path + ".", ctx, inner);
    f.ops->visitRecord(f.field, reader);
    reader.ReportUnknown({});
    return ctx.problems() == before;
}

bool ReadTuple(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx) {
    const std::string_view type = f.TypeName();
    const std::size_t n = f.ops->count;
    const auto component = [&](const Json& c, std::size_t i, double& out) {
        if (f.ops->intComponents) {
            std::int64_t v = 0;
            if (!ReadInteger(c, v) || v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                return false;
            out = static_cast<double>(v);
            return true;
        }
        (void)i;
        return ReadNumber(c, out);
    };
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = f.GetComponent(i);

    if (j.is_array()) {
        const bool colorWithoutAlpha = type == "Color" && j.size() == 3;
        if (j.size() != n && !colorWithoutAlpha) {
            ctx.FieldProblem(path, Expected("an array of " + std::to_string(n) + " numbers", j));
            return false;
        }
        if (colorWithoutAlpha) values[3] = 1.0;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!component(j[i], i, values[i])) {
                ctx.FieldProblem(path, Expected("an array of numbers", j));
                return false;
            }
        }
    } else if (j.is_object()) {
        if (type == "Quaternion") {
            if (const Json* euler = FindMember(j, "euler")) {
                double e[3];
                if (!euler->is_array() || euler->size() != 3 || !ReadNumber((*euler)[0], e[0]) ||
                    !ReadNumber((*euler)[1], e[1]) || !ReadNumber((*euler)[2], e[2])) {
                    ctx.FieldProblem(path, Expected("\"euler\": [x, y, z] in degrees", j));
                    return false;
                }
                f.As<Quaternion>() =
                    Quaternion::Euler(static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]));
                return true;
            }
        }
        for (const auto& member : j.get_ref<const Json::object_t&>()) {
            std::size_t i = 0;
            while (i < n && f.ops->componentNames[i] != member.first) ++i;
            if (i == n) {
                ctx.FieldProblem(path + "." + member.first, "no such component of " + std::string(type) + "; ignored");
                continue;
            }
            if (!component(member.second, i, values[i])) {
                ctx.FieldProblem(path + "." + member.first, Expected("a number", member.second));
                return false;
            }
        }
    } else if (j.is_string() && type == "Color") {
        Color c;
        if (!ColorUtility::TryParseHtmlString(j.get_ref<const std::string&>(), c)) {
            ctx.FieldProblem(path, Expected("a colour such as \"#FF8800\" or \"#FF880080\"", j));
            return false;
        }
        f.As<Color>() = c;
        return true;
    } else {
        ctx.FieldProblem(path, Expected("an array or an object of " + std::string(type) + " components", j));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) f.SetComponent(i, values[i]);
    return true;
}

bool ReadList(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx, const JsonReadOptions& opt) {
    if (!j.is_array()) {
        ctx.FieldProblem(path, Expected("an array", j));
        return false;
    }
    std::size_t n = j.size();
    if (!f.ops->resize(f.field, n)) {
        const std::size_t fixed = f.ops->size(f.field);
        ctx.FieldProblem(path, "expected " + std::to_string(fixed) + " entries, got " + std::to_string(n) +
                                   "; the extra entries are ignored, missing ones keep their values");
        n = std::min(n, fixed);
    }
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string elementPath = path + "[" + std::to_string(i) + "]";
        f.ops->element(f.field, i, [&](const FieldRef& e) { ok = ReadValue(j[i], e, elementPath, ctx, opt) && ok; });
    }
    return ok;
}

bool ReadReference(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx,
                   const JsonReadOptions& opt) {
    if (j.is_null()) {
        f.ops->setTarget(f.field, nullptr);
        return true;
    }
    if (!j.is_object() || (!FindMember(j, "$ref") && !FindMember(j, "$asset"))) {
        ctx.FieldProblem(path, Expected("null, {\"$ref\": \"Path\"} or {\"$asset\": \"path\"}", j));
        return false;
    }
    if (!opt.references) {
        ctx.FieldProblem(path, "a reference cannot be resolved here (no document or asset database); left empty");
        return false;
    }
    std::string error;
    Object* target = opt.references->Resolve(j, f, error);
    if (!target) {
        ctx.FieldProblem(path, (error.empty() ? "reference " + Shown(j) + " not found" : error) + "; left empty");
        return false;
    }
    if (!f.ops->setTarget(f.field, target)) {
        ctx.FieldProblem(path, "reference " + Shown(j) + " names an object that is not a " + std::string(f.TypeName()) +
                                   "; left empty");
        return false;
    }
    return true;
}

bool ReadValue(const Json& j, const FieldRef& f, const std::string& path, LoadContext& ctx,
               const JsonReadOptions& opt) {
    switch (f.kind()) {
        case FieldKind::Bool:
            if (!j.is_boolean()) break;
            f.As<bool>() = j.get<bool>();
            return true;
        case FieldKind::Integer: {
            std::int64_t v = 0;
            if (!ReadInteger(j, v)) break;
            if (!f.SetInteger(v)) {
                ctx.FieldProblem(path, Shown(j) + " is out of range for " + std::string(f.TypeName()) +
                                           "; the field keeps its value");
                return false;
            }
            return true;
        }
        case FieldKind::Float:
        case FieldKind::Double: {
            double v = 0;
            if (!ReadNumber(j, v)) break;
            if (f.kind() == FieldKind::Float) {
                if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
                    ctx.FieldProblem(path, Shown(j) + " is out of range for float; the field keeps its value");
                    return false;
                }
                f.As<float>() = static_cast<float>(v);
            } else {
                f.As<double>() = v;
            }
            return true;
        }
        case FieldKind::String:
            if (!j.is_string()) break;
            f.As<std::string>() = j.get<std::string>();
            return true;
        case FieldKind::Enum: {
            std::int64_t v = 0;
            if (j.is_string()) {
                const auto names = f.ops->enumNames ? f.ops->enumNames() : std::span<const EnumName>();
                const auto found = EnumValueOf(names, j.get_ref<const std::string&>());
                if (!found) {
                    std::string known;
                    for (const EnumName& n : names) known += (known.empty() ? "" : ", ") + std::string(n.name);
                    ctx.FieldProblem(path, Shown(j) + " is not a " + std::string(f.TypeName()) +
                                               (known.empty() ? " value" : " (one of " + known + ")") +
                                               "; the field keeps its value");
                    return false;
                }
                v = *found;
            } else if (!ReadInteger(j, v)) {
                break;
            }
            if (!f.SetInteger(v)) {
                ctx.FieldProblem(path, Shown(j) + " is out of range for " + std::string(f.TypeName()) +
                                           "; the field keeps its value");
                return false;
            }
            return true;
        }
        case FieldKind::Tuple: return ReadTuple(j, f, path, ctx);
        case FieldKind::Record: return ReadRecord(j, f, path, ctx, opt);
        case FieldKind::Event:
            if (j.is_array()) return ReadRecord(Json{{"calls", j}}, f, path, ctx, opt);
            return ReadRecord(j, f, path, ctx, opt);
        case FieldKind::List: return ReadList(j, f, path, ctx, opt);
        case FieldKind::Reference: return ReadReference(j, f, path, ctx, opt);
        case FieldKind::Json: f.As<Json>() = j; return true;
    }
    static constexpr std::string_view kWhat[] = {"true or false", "an integer", "a number",
                                                 "a number",      "a string",   "a name or a number"};
    ctx.FieldProblem(path, Expected(kWhat[static_cast<int>(f.kind())], j));
    return false;
}

class Writer final : public FieldVisitor {
public:
    Writer(Json& out, const ReferenceNamer* namer) : m_out(out), m_namer(namer) {}
    void Visit(std::string_view name, const FieldRef& field) override {
        m_out[std::string(name)] = WriteJsonValue(field, m_namer);
    }

private:
    Json& m_out;
    const ReferenceNamer* m_namer;
};

}  // namespace

std::size_t ReadJsonFields(const Json& object, VisitFieldsFn visitFields, LoadContext& context,
                           const JsonReadOptions& options) {
    const std::size_t before = context.problems();
    if (!object.is_object()) {
        context.ObjectProblem(Expected("an object of fields", object));
        return context.problems() - before;
    }
    Reader reader(object, std::string(options.fieldPrefix), context, options);
    visitFields(reader);
    reader.ReportUnknown(options.ignoredMembers);
    return context.problems() - before;
}

bool ReadJsonValue(const Json& value, const FieldRef& field, std::string_view fieldName, LoadContext& context,
                   const JsonReadOptions& options) {
    return ReadValue(value, field, std::string(options.fieldPrefix) + std::string(fieldName), context, options);
}

Json WriteJsonFields(VisitFieldsFn visitFields, const ReferenceNamer* namer) {
    Json out = Json::object();
    Writer writer(out, namer);
    visitFields(writer);
    return out;
}

Json WriteJsonValue(const FieldRef& f, const ReferenceNamer* namer) {
    switch (f.kind()) {
        case FieldKind::Bool: return f.As<bool>();
        case FieldKind::Integer: return f.GetInteger();
        case FieldKind::Float: return FloatToJson(f.As<float>(), true);
        case FieldKind::Double: return FloatToJson(f.As<double>(), false);
        case FieldKind::String: return f.As<std::string>();
        case FieldKind::Enum: {
            const std::int64_t v = f.GetInteger();
            if (f.ops->enumNames)
                if (auto name = EnumNameOf(f.ops->enumNames(), v)) return std::string(*name);
            return v;
        }
        case FieldKind::Tuple: {
            Json out = Json::object();
            for (std::size_t i = 0; i < f.ops->count; ++i) {
                const double v = f.GetComponent(i);
                out[std::string(f.ops->componentNames[i])] =
                    f.ops->intComponents ? Json(static_cast<std::int64_t>(v)) : FloatToJson(v, true);
            }
            return out;
        }
        case FieldKind::Record:
        case FieldKind::Event: return WriteJsonFields([&](FieldVisitor& v) { f.ops->visitRecord(f.field, v); }, namer);
        case FieldKind::List: {
            Json out = Json::array();
            const std::size_t n = f.ops->size(f.field);
            for (std::size_t i = 0; i < n; ++i)
                f.ops->element(f.field, i, [&](const FieldRef& e) { out.push_back(WriteJsonValue(e, namer)); });
            return out;
        }
        case FieldKind::Reference: {
            const Object* target = f.ops->getTarget(f.field);
            if (!target) return nullptr;
            if (namer) return namer->Name(*target);
            return Json{{"$id", target->GetInstanceID()}};
        }
        case FieldKind::Json: return f.As<Json>();
    }
    return nullptr;
}

}  // namespace engine
