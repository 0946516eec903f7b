#pragma once

#include <memory>
#include <string_view>

class HNxMorvelinProject;

/// A project in the folder that holds "Materials". It lists the five built-in asset libraries and, in both lists, the
/// customer library "Materials/Workshop.qorvlib". The system appearances and the host's own materials are active.
std::shared_ptr<HNxMorvelinProject> MakeSampleProject(std::wstring_view folder);
