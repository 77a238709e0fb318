#pragma once

#include "OutputFormat.h"
#include "RenderJob.h"
#include "RenderOptions.h"

#include <memory>
#include <string>

class Image;
class OutputFile;
struct Parameters;

// The torva-render program: checks the command line and every file it names before the long
// calculation starts, renders, and writes OUTPUT only once the image is complete.
class RenderCommand {
public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int usageError = 2;

    int run(int argc, char* argv[]);

private:
    bool prepare(std::string& error);
    bool readParameterText(std::string& text, std::string& error) const;
    bool loadParameters(Parameters& parameters, std::string& error);
    void noteMissingKeys(const std::string& text) const;
    void applyImageSettings(const Parameters& parameters);
    bool chooseWorkers(std::string& error);
    int render();
    std::unique_ptr<Image> calculate();
    int abandon(OutputFile& output);
    int fail(const std::string& error) const;
    void note(const std::string& text) const;

    RenderOptions options;
    OutputFormat format;
    RenderJob job;
};
