#pragma once

// The options of the settings dialog that the main window reads at the moment it needs them.
class TMainOptions
{
public:
    virtual ~TMainOptions() = default;
    // The digest run writes its values in lower case.
    virtual bool OutputLowerCase() const = 0;
    // A drop selects the rows it added.
    virtual bool AutoSelectAtDnD() const = 0;
};

// Option values held here: the settings' defaults until changed.
class TMainOptionValues : public TMainOptions
{
public:
    bool OutputLowerCase() const override { return outputLowerCase; }
    bool AutoSelectAtDnD() const override { return autoSelectAtDnD; }

    bool outputLowerCase = true;
    bool autoSelectAtDnD = false;
};
