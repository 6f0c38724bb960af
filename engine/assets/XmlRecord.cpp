/*
 * Turns a record's fields into XML text and back by visiting them. Writer and WriteValue call each
 * other to grow a pugixml tree, and Reader and ReadValue call each other to search one for the
 * field being visited. The field list leads in both directions, so an element that matches no
 * field has no effect. A bad value is reported to the LoadContext and the walk goes on; broken
 * XML, a wrong root name or a nil root make Read return false before a field is touched. The store
 * and restore hooks are run by the header's templates, not here.
 */
#include "engine/assets/XmlRecord.h"

#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "engine/assets/InvariantNumber.h"
#include "engine/compat/Number.h"

namespace engine {
namespace {

std::string XmlFloat(double value, bool single) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // What the runtime's XML conversion writes: the round-trip form of the invariant culture.
    const NumberFormatInfo& invariant = Culture::Invariant();
    // The cast back to float matters: 0.1f widened to double would print as 0.10000000149011612,
    // while as a float it prints as 0.1.
    return single ? Number::Format(static_cast<float>(value), "R", invariant) : Number::Format(value, "R", invariant);
}

// Empty text adds no child node, which is what makes the element come out as <X />.
void SetText(pugi::xml_node node, const std::string& text) {
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void WriteValue(pugi::xml_node node, const FieldRef& f);

class Writer final : public FieldVisitor {
public:
    explicit Writer(pugi::xml_node parent) : m_parent(parent) {}
    void Visit(std::string_view name, const FieldRef& field) override {
        const FieldKind k = field.kind();
        // Has to come before append_child, or the skipped field would leave an empty element
        // behind.
        if (k == FieldKind::Reference || k == FieldKind::Event || k == FieldKind::Json) return;
        WriteValue(m_parent.append_child(std::string(name).c_str()), field);
    }

private:
    // A pugixml node is a light handle into the document, so children appended through it land in
    // the caller's tree.
    pugi::xml_node m_parent;
};

void WriteValue(pugi::xml_node node, const FieldRef& f) {
    switch (f.kind()) {
        case FieldKind::Bool: SetText(node, f.As<bool>() ? "true" : "false"); break;
        case FieldKind::Integer: SetText(node, InvariantNumber::Format(f.GetInteger())); break;
        case FieldKind::Float: SetText(node, XmlFloat(f.As<float>(), true)); break;
        case FieldKind::Double: SetText(node, XmlFloat(f.As<double>(), false)); break;
        case FieldKind::String: SetText(node, f.As<std::string>()); break;
        case FieldKind::Enum: {
            const std::int64_t v = f.GetInteger();
            // The number is the fallback: a value without a name, say 7, is written as "7", and
            // ReadValue accepts that form too.
            std::string text = InvariantNumber::Format(v);
            if (f.ops->enumNames)
                if (auto name = EnumNameOf(f.ops->enumNames(), v)) text = std::string(*name);
            SetText(node, text);
            break;
        }
        case FieldKind::Tuple:
            for (std::size_t i = 0; i < f.ops->count; ++i) {
                // Components travel as double, which holds each 32-bit integer and each float
                // exactly, so the casts below lose nothing for those types.
                const double v = f.GetComponent(i);
                SetText(
                    node.append_child(std::string(f.ops->componentNames[i]).c_str()),
                    f.ops->intComponents ? InvariantNumber::Format(static_cast<std::int64_t>(v)) : XmlFloat(v, true));
            }
            break;
        case FieldKind::Record: {
            // A nested writer puts the record's fields under this node, one level deeper.
            Writer writer(node);
            f.ops->visitRecord(f.field, writer);
            break;
        }
        case FieldKind::List: {
            const std::size_t n = f.ops->size(f.field);
            for (std::size_t i = 0; i < n; ++i)
                f.ops->element(f.field, i, [&](const FieldRef& e) {
                    // Entries carry their type's name rather than an index; ReadValue matches on
                    // that same name, and their order in the document is their order in the list.
                    WriteValue(node.append_child(std::string(e.TypeName()).c_str()), e);
                });
            break;
        }
        // Writer::Visit stops these kinds earlier, so they arrive here only as list entries, whose
        // already appended element stays empty.
        case FieldKind::Reference:
        case FieldKind::Event:
        case FieldKind::Json: break;
    }
}

// Strips the four XML whitespace characters. The result points into the caller's text and must not
// outlive it.
std::string_view Trimmed(std::string_view s) {
    const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

std::string Quoted(std::string_view text) {
    std::string q = "\"";
    // Keeps warnings short: a text of 61 bytes or more becomes its first 57 plus three dots, 60 in
    // all.
    q += text.size() > 60 ? std::string(text.substr(0, 57)) + "..." : std::string(text);
    q += "\"";
    return q;
}

bool ReadValue(pugi::xml_node node, const FieldRef& f, const std::string& path, LoadContext& ctx);

// Looks up the element for each visited field by name, so the order of elements in the text does
// not matter and a field without an element keeps its value.
class Reader final : public FieldVisitor {
public:
    Reader(pugi::xml_node parent, std::string prefix, LoadContext& ctx)
        : m_parent(parent), m_prefix(std::move(prefix)), m_ctx(ctx) {}
    void Visit(std::string_view name, const FieldRef& field) override {
        const FieldKind k = field.kind();
        if (k == FieldKind::Reference || k == FieldKind::Event || k == FieldKind::Json) return;
        for (pugi::xml_node child = m_parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && name == child.name()) {
                ReadValue(child, field, m_prefix + std::string(name), m_ctx);
                // The first element of that name wins; later duplicates are ignored.
                return;
            }
        }
    }

private:
    pugi::xml_node m_parent;
    // Empty at the root, otherwise ends in a dot, so that warnings name the full path, such as
    // "player.coins".
    std::string m_prefix;
    LoadContext& m_ctx;
};

// Returns false in every case, so that a caller can report the problem and give up on the value in
// one statement.
bool Bad(LoadContext& ctx, const std::string& path, std::string_view text, std::string_view what) {
    ctx.FieldProblem(path, Quoted(text) + " is not " + std::string(what) + "; the field keeps its value");
    return false;
}

// False means that some part of the value was rejected. Reader::Visit ignores the result; the
// caller of XmlRecord::Read learns of problems through ctx.
bool ReadValue(pugi::xml_node node, const FieldRef& f, const std::string& path, LoadContext& ctx) {
    // Strings take this untrimmed text, since spaces belong to their value; the other scalar kinds
    // parse the trimmed form, and warnings quote this one.
    const std::string_view raw = node.child_value();
    const std::string_view text = Trimmed(raw);
    switch (f.kind()) {
        case FieldKind::Bool:
            // Case matters here: "True" is reported as a problem.
            if (text == "true" || text == "1")
                f.As<bool>() = true;
            else if (text == "false" || text == "0")
                f.As<bool>() = false;
            else
                return Bad(ctx, path, raw, "true or false");
            return true;
        case FieldKind::Integer:
        case FieldKind::Enum: {
            // Tries a number first for enums as well, then the value names, so both forms that
            // WriteValue produces can be read.
            std::optional<std::int64_t> v = InvariantNumber::ParseInteger(text);
            if (!v && f.kind() == FieldKind::Enum && f.ops->enumNames) v = EnumValueOf(f.ops->enumNames(), text);
            if (!v)
                return Bad(ctx, path, raw,
                           f.kind() == FieldKind::Enum ? "a " + std::string(f.TypeName()) + " value" : "an integer");
            // The text was a valid integer, but the field's type may be narrower than 64 bits: 300
            // does not fit an unsigned byte.
            if (!f.SetInteger(*v)) return Bad(ctx, path, raw, "in the range of " + std::string(f.TypeName()));
            return true;
        }
        case FieldKind::Float:
        case FieldKind::Double: {
            std::string_view t = text;
            // Undoes the XML spelling that XmlFloat writes for infinities; "NaN" needs no change.
            if (t == "INF")
                t = "Infinity";
            else if (t == "-INF")
                t = "-Infinity";
            if (f.kind() == FieldKind::Float) {
                const auto v = InvariantNumber::ParseFloat(t);
                if (!v) return Bad(ctx, path, raw, "a number");
                f.As<float>() = *v;
            } else {
                const auto v = InvariantNumber::ParseDouble(t);
                if (!v) return Bad(ctx, path, raw, "a number");
                f.As<double>() = *v;
            }
            return true;
        }
        // An empty element sets the string to empty, unlike a missing one, which leaves the
        // default.
        case FieldKind::String: f.As<std::string>() = std::string(raw); return true;
        case FieldKind::Tuple: {
            // Components are read independently: with x = 1, y = abc and z = 3, x and z are set, y
            // keeps its value, and the result is false.
            bool ok = true;
            for (std::size_t i = 0; i < f.ops->count; ++i) {
                const pugi::xml_node c = node.child(std::string(f.ops->componentNames[i]).c_str());
                if (!c) continue;
                const std::string_view ct = Trimmed(c.child_value());
                const std::string cp = path + "." + std::string(f.ops->componentNames[i]);
                if (f.ops->intComponents) {
                    const auto v = InvariantNumber::ParseInteger(ct);
                    // Parsed as 64-bit and then checked against 32, so 3000000000 is reported
                    // instead of wrapping round.
                    if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
                        *v > std::numeric_limits<std::int32_t>::max())
                        ok = Bad(ctx, cp, ct, "an integer");
                    else
                        f.SetComponent(i, static_cast<double>(*v));
                } else {
                    const auto v = InvariantNumber::ParseFloat(ct == "INF"    ? "Infinity"
                                                               : ct == "-INF" ? "-Infinity"
                                                                              : ct);
                    if (!v)
                        ok = Bad(ctx, cp, ct, "a number");
                    else
                        f.SetComponent(i, *v);
                }
            }
            return ok;
        }
        case FieldKind::Record: {
            // Problems inside the record reach ctx under "path.field"; the record itself still
            // counts as read.
            Reader reader(node, path + ".", ctx);
            f.ops->visitRecord(f.field, reader);
            return true;
        }
        case FieldKind::List: {
            // Entries are appended, as the runtime's reader adds to the list the constructor made
            // (a fixed-size array is filled from its start instead).
            const std::string_view entryName = f.ops->elementOps->typeName();
            // Index of the next slot to fill. A list constructed with 2 entries that reads 3 more
            // ends with 5, the new ones at 2, 3 and 4.
            std::size_t next = f.ops->fixedSize ? 0 : f.ops->size(f.field);
            bool ok = true;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // Elements with another name are passed over without using up an index.
                if (child.type() != pugi::node_element || entryName != child.name()) continue;
                // Surplus entries are dropped without a warning once a fixed-size array is full,
                // and a list that refuses to grow ends the loop too.
                if (f.ops->fixedSize ? next >= f.ops->size(f.field) : !f.ops->resize(f.field, next + 1)) break;
                const std::size_t at = next++;
                f.ops->element(f.field, at, [&](const FieldRef& e) {
                    // ReadValue stands before the && so that entries after a bad one are still
                    // read. A bad entry keeps its slot, so later entries do not shift.
                    ok = ReadValue(child, e, path + "[" + std::to_string(at) + "]", ctx) && ok;
                });
            }
            return ok;
        }
        case FieldKind::Reference:
        case FieldKind::Event:
        case FieldKind::Json: return true;
    }
    return true;
}

}  // namespace

std::string XmlRecord::Write(std::string_view rootName, VisitFieldsFn visitFields) {
    pugi::xml_document doc;
    // With a declaration in the tree, save does not add its own.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    // Only a label: the text is saved as UTF-8 below, and Read names UTF-8 explicitly instead of
    // relying on this.
    declaration.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = doc.append_child(std::string(rootName).c_str());
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    Writer writer(root);
    visitFields(writer);

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    // Save ends with a line break; the loop below removes it so that the text ends with the root
    // element.
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

namespace {

constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// True when the element carries nil="true" (or "1") under a prefix bound to the schema-instance
// namespace on it.
bool IsNil(const pugi::xml_node& element) {
    for (const pugi::xml_attribute& a : element.attributes()) {
        const std::string_view name = a.name();
        const std::size_t colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != "nil") continue;
        // For xsi:nil this looks up xmlns:xsi on the same element. Any prefix works if bound to
        // the right namespace; an unbound one gives an empty value and does not match.
        const std::string binding = "xmlns:" + std::string(name.substr(0, colon));
        if (element.attribute(binding.c_str()).value() != kSchemaInstance) continue;
        const std::string_view value = a.value();
        if (value == "true" || value == "1") return true;
    }
    return false;
}

}  // namespace

// True means that the root was accepted, not that all fields were good: those that failed are
// counted in context. On false the record's fields have not been visited.
bool XmlRecord::Read(std::string_view xml, std::string_view rootName, VisitFieldsFn visitFields, LoadContext& context) {
    pugi::xml_document doc;
    // parse_default leaves parse_doctype off: a DOCTYPE is skipped whole, so no entity it
    // declares is ever expanded or fetched; only the five predefined and numeric references are.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        context.FileError("not a readable XML record: " + std::string(parsed.description()) + " at byte " +
                          std::to_string(parsed.offset));
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (rootName != root.name()) {
        context.FileError("not a " + std::string(rootName) + " record (its root is <" + root.name() + ">)");
        return false;
    }
    // A record written for a null value (xsi:nil="true") holds no record, whatever the root
    // carries besides.
    if (IsNil(root)) return false;
    // The prefix is empty, so top-level fields appear in warnings under their plain names.
    Reader reader(root, "", context);
    visitFields(reader);
    return true;
}

}  // namespace engine
