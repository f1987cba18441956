#pragma once

#include "Tools/Bake/Value.h"

namespace vorpa::bake {

/// One description and the files it becomes: one, or an index and its texture.
class Job {
public:
    Job(std::string path, Value description, std::string origin);

    const std::vector<std::string>& paths() const { return _paths; }
    const std::string& origin() const { return _origin; }
    /// Changes whenever the files would.
    const std::string& hash() const { return _hash; }
    bool isWorthCaching() const;

    /// The files' bytes, in step with `paths`.
    std::vector<std::string> render() const;

    /// A job for a description inside the layout at `layoutPath`, named after its content.
    static Job beside(const std::string& layoutPath, const Value& description, std::string_view extension,
                      const std::string& origin);
    bool isInline() const { return !_layoutPath.empty(); }
    const std::string& layoutPath() const { return _layoutPath; }

    struct Target;

private:
    struct Kind;
    static const Kind& kindOf(const std::string& path);
    Target target() const;

    const Kind* _kind;
    std::vector<std::string> _paths;
    Value _description;
    std::string _origin;
    std::string _hash;
    std::string _layoutPath;
};

}  // namespace vorpa::bake
