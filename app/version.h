#pragma once
// The version of this build: the project's version, and the commit it was built from where the
// build could ask git ("0.1.0 (936fb30)", "0.1.0 (936fb30-dirty)", or "0.1.0" alone).
namespace ks {

const char* kickstandVersion();

}  // namespace ks
