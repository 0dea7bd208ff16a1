#pragma once
// Components that show a variable as text on a label, applied at start and on every raise.
// Labels showing a string variable (text the player typed) show it literally: rich-text tags
// are not interpreted.
#include "ui/variable_widget.h"

#include <string>

namespace engine {
class TextField;
class TextLabel;
} // namespace engine
class VariableFloat;
class VariableInt;
class VariableString;
class VariableTextFormat;
class VariableTitleSubtitle;

// "<Name> " (nothing for an empty name) and the value as a whole percentage of the culture.
class VariableFloat_Text : public Variable_Widget {
public:
    enum class Type { Float = 0, Percentage = 1 }; // authored; the text is always a percentage
    engine::Component* text;
    VariableFloat* variableFloat;
    Type type = Type::Percentage;
    VariableFloat_Text(engine::Component* t, VariableFloat* v);
    void Apply() override;
    static std::string Text(const VariableFloat& v);
};

class VariableInt_Text : public Variable_Widget {
public:
    engine::Component* text;
    VariableInt* variableInt;
    VariableInt_Text(engine::Component* t, VariableInt* v);
    void Apply() override;
};

// multiply × value ÷ divide seconds as "12.3s", "02m:05s" or "01h:02m:05s" (components).
class VariableInt_Text_TimeInSeconds : public Variable_Widget {
public:
    enum class Type { Seconds = 0, MinutesSeconds = 1, HoursMinutesSeconds = 2 };
    Type type;
    engine::Component* text;
    VariableInt* time;
    float multiply = 1.0f;
    float divide = 1.0f;
    VariableInt_Text_TimeInSeconds(Type ty, engine::Component* t, VariableInt* v);
    void Apply() override;
    static std::string Text(Type type, double seconds);
};

// The label shows the value when the variable exists; reports a missing one.
class VariableString_Text : public Variable_Widget {
public:
    VariableString* variableString;
    engine::Component* label;
    VariableString_Text(VariableString* v, engine::Component* l);
    void Apply() override;

protected:
    void on_create() override;
};

// One way: the field's text follows the variable; typing does not write it.
class VariableString_Input : public Variable_Widget {
public:
    VariableString* variableString;
    engine::TextField* text;
    VariableString_Input(VariableString* v, engine::TextField* field);
    void Apply() override;
};

// Styles the label with the format; UpdateFormat stores a new one (the subscription stays).
class VariableTextFormat_Formatter : public Variable_Widget {
public:
    engine::Component* text;
    VariableTextFormat* format;
    VariableTextFormat_Formatter(engine::Component* t, VariableTextFormat* f);
    void UpdateFormat(VariableTextFormat* newFormat);
    void FormatText();
    void Apply() override { FormatText(); }
};

// What shows a title and a message (the modal windows' title block implements it).
class TitleAndMessage_Target {
public:
    virtual ~TitleAndMessage_Target() = default;
    virtual void Setup(const std::string& title, const std::string& message) = 0;
};

class VariableTitleSubtitle_Text : public Variable_Widget {
public:
    VariableTitleSubtitle* variableTitleSubtitle;
    TitleAndMessage_Target* titleAndMessage;
    VariableTitleSubtitle_Text(VariableTitleSubtitle* v, TitleAndMessage_Target* target);
    // A missing argument is reported and ignored; otherwise the subscription moves to it.
    void Setup(VariableTitleSubtitle* titleSubtitle);
    void UpdateLook();
    void Apply() override { UpdateLook(); }

protected:
    void on_create() override { Setup(variableTitleSubtitle); }
};
