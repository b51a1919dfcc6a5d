#pragma once

// A screen that reacts to the back button while it is registered with EscapeButtonHandler.
class IEscapeBackable {
public:
    virtual void EscapeButtonAction() = 0;

protected:
    ~IEscapeBackable() = default;
};
