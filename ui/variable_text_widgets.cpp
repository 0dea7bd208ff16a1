/*
 * Formats variables as text and pushes the result to labels, text fields or a title block. The
 * base class calls Apply at start and on each raise; Apply builds the string, in a static Text
 * function for percentages and times, and Show resolves the label component and sets it. Formats
 * take another path: the label is wrapped in an adapter through which the format object sets its
 * style. Apply does nothing while its variable is missing.
 */
#include "ui/variable_text_widgets.h"

#include "core/culture.h"
#include "core/scene_object_extension.h"
#include "core/variable_int.h"
#include "core/variable_styles.h"
#include "core/variable_values.h"
#include "engine/text/text_field.h"
#include "engine/text/text_label.h"
#include "input/text_target.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A literal call switches rich text off before the new text is set, so its tags are not
// interpreted even briefly. Nothing here switches it on again, so the label stays literal for
// later calls too.
void Show(engine::Component* label, const std::string& text, bool literal = false) {
    if (engine::TextLabel* l = TextTarget::Of(label)) {
        if (literal)
            l->set_rich_text(false);
        l->set_text(text);
    }
}

// Text_Format_Target over a label's text model.
class LabelFormat final : public Text_Format_Target {
public:
    explicit LabelFormat(engine::TextLabel& label) : label_(label) {}
    void SetFont(const engine::Asset*) override {} // labels take their fonts from the font library
    void SetFontSize(float size) override { label_.set_font_size(size); }
    int FontStyle() const override { return label_.settings().style; }
    void SetFontStyle(int style) override { label_.set_style(style); }
    void SetFontMaterial(engine::Material*) override {} // labels share the text material
    void SetCharacterSpacing(float spacing) override { label_.set_character_spacing(spacing); }
    void SetLineSpacing(float spacing) override { label_.set_line_spacing(spacing); }

private:
    engine::TextLabel& label_;
};

std::string Two(long long v) {
    char buf[32];
    // The sign is written by the format string and the digits come from the absolute value,
    // because a width of two would count the minus: -5 gives "-05", not "-5".
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", std::llabs(v));
    return buf;
}

} // namespace

VariableFloat_Text::VariableFloat_Text(engine::Component* t, VariableFloat* v)
    : Variable_Widget(v), text(t), variableFloat(v) {}

std::string VariableFloat_Text::Text(const VariableFloat& v) {
    std::string s = v.Name.empty() ? std::string() : v.Name + " ";
    // A value of 0.125 becomes 12.5 and then 13, shown as "13%".
    const double percent = std::round(static_cast<double>(v.Value()) * 100.0); // halves away from zero
    // Tested before the cast, since converting NaN or infinity to an integer is undefined.
    // Infinity is therefore shown as "NaN" as well.
    if (!std::isfinite(percent))
        return s + "NaN";
    return s + Culture::FormatN0(static_cast<std::int64_t>(percent)) + "%";
}

void VariableFloat_Text::Apply() {
    if (variableFloat)
        Show(text, Text(*variableFloat));
}

VariableInt_Text::VariableInt_Text(engine::Component* t, VariableInt* v)
    : Variable_Widget(v), text(t), variableInt(v) {}

void VariableInt_Text::Apply() {
    if (variableInt)
        Show(text, std::to_string(variableInt->Value()));
}

VariableInt_Text_TimeInSeconds::VariableInt_Text_TimeInSeconds(Type ty, engine::Component* t, VariableInt* v)
    : Variable_Widget(v), type(ty), text(t), time(v) {}

std::string VariableInt_Text_TimeInSeconds::Text(Type type, double seconds) {
    if (!std::isfinite(seconds))
        seconds = 0.0;
    // Rounding to whole milliseconds first keeps a tiny fractional error from costing a full
    // second in the truncation below: 59.9996 becomes 60000 ms and shows as "01m:00s".
    const long long ms = std::llround(seconds * 1000.0);
    if (type == Type::Seconds) {
        // One decimal, halves away from zero.
        const long long tenths = ms >= 0 ? (ms + 50) / 100 : (ms - 50) / 100;
        // For 12.35 seconds, ms is 12350 and tenths is 124, giving "12.4s". The sign is printed
        // separately because -0.5 seconds has a whole part of 0, which would lose it.
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%lld.%llds", tenths < 0 ? "-" : "", std::llabs(tenths) / 10,
                      std::llabs(tenths) % 10);
        return buf;
    }
    const long long total = ms / 1000; // truncated towards zero, like the components of a span
    // Each part is a remainder, so larger units are dropped, not carried: 3725 seconds is
    // "01h:02m:05s" but only "02m:05s" without hours, and 25 hours shows as "01h". Negative times
    // put the sign on each non-zero part, so -65 seconds gives "-01m:-05s".
    const long long s = total % 60, m = (total / 60) % 60, h = (total / 3600) % 24;
    if (type == Type::MinutesSeconds)
        return Two(m) + "m:" + Two(s) + "s";
    return Two(h) + "h:" + Two(m) + "m:" + Two(s) + "s";
}

void VariableInt_Text_TimeInSeconds::Apply() {
    if (!time)
        return;
    // A divide of 0 shows zero time instead of dividing. The product is computed in double:
    // multiply 0.5 and value 125 give 62.5 seconds.
    const double seconds = divide != 0.0f ? static_cast<double>(multiply) * time->Value() / divide : 0.0;
    Show(text, Text(type, seconds));
}

VariableString_Text::VariableString_Text(VariableString* v, engine::Component* l)
    : Variable_Widget(v), variableString(v), label(l) {}

void VariableString_Text::on_create() {
    if (!variableString || !label)
        SceneObjectExtension::MissingSomething(*this);
    // Subscribes even after a report; Apply then skips a missing variable.
    Subscribe();
}

void VariableString_Text::Apply() {
    if (variableString)
        Show(label, variableString->Value(), true);
}

VariableString_Input::VariableString_Input(VariableString* v, engine::TextField* field)
    : Variable_Widget(v), variableString(v), text(field) {}

void VariableString_Input::Apply() {
    if (variableString && text)
        text->set_text(variableString->Value());
}

VariableTextFormat_Formatter::VariableTextFormat_Formatter(engine::Component* t, VariableTextFormat* f)
    : Variable_Widget(f), text(t), format(f) {}

// The listener still follows the format given to the constructor; its raise reapplies whichever
// format is stored here. Passing null leaves the label's current style in place.
void VariableTextFormat_Formatter::UpdateFormat(VariableTextFormat* newFormat) {
    format = newFormat;
    FormatText();
}

void VariableTextFormat_Formatter::FormatText() {
    engine::TextLabel* label = TextTarget::Of(text);
    if (!format || !label)
        return;
    // The adapter lives on the stack for this one call, so the format must not keep a reference to
    // it.
    LabelFormat target(*label);
    format->Format_Text(target);
}

VariableTitleSubtitle_Text::VariableTitleSubtitle_Text(VariableTitleSubtitle* v,
                                                       TitleAndMessage_Target* target)
    : Variable_Widget(v), variableTitleSubtitle(v), titleAndMessage(target) {}

// Also runs at creation with the widget's own variable, when Resubscribe finds no listener yet and
// creates one. A null argument returns before that, leaving the previous variable and any
// subscription untouched. It does not redraw by itself; UpdateLook does, at start or on a raise.
void VariableTitleSubtitle_Text::Setup(VariableTitleSubtitle* titleSubtitle) {
    if (!titleSubtitle) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    variableTitleSubtitle = titleSubtitle;
    Resubscribe(titleSubtitle);
}

void VariableTitleSubtitle_Text::UpdateLook() {
    if (variableTitleSubtitle && titleAndMessage)
        titleAndMessage->Setup(variableTitleSubtitle->Title, variableTitleSubtitle->Subtitle);
}
