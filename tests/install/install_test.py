#!/usr/bin/env python3
"""Installs the build into a scratch prefix and uses it as a user would.

    install_test.py BUILD_DIR PAGE FIXTURE_MAKER QMLTESTRUNNER

`cmake --install BUILD_DIR --prefix P`, then the prefix is moved elsewhere
(nothing in it may name where it was made), and from there:
- the program answers --version;
- a small CMake project (consumer/) finds the C++ API with find_package and
  its program projects a point as the sphere's formula does;
- the examples of docs/runtime.md draw, identify, find and route with only
  QML2_IMPORT_PATH=P/lib/qml naming the QML modules;
- a Qt Location application finds the map provider by its name with
  QT_PLUGIN_PATH=P/lib/qt5/plugins.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "docs"))
import page_examples  # noqa: E402

INSTALLED = [
    "bin/TallyformforTerrix",
    "lib/qml/Terrix/Velkit/qmldir",
    "lib/qml/Terrix/Velkit/plugins.qmltypes",
    "lib/qml/Terrix/Velkit/Portal/qmldir",
    "lib/qml/Terrix/Velkit/WebView/qmldir",
    "lib/qml/Terrix/Velkit/Runtime/qmldir",
    "lib/qml/Terrix/Velkit/Runtime/plugins.qmltypes",
    "lib/qml/Terrix/Loomcraft/qmldir",
    "lib/qt5/plugins/geoservices/libMakerloft-GeoServices.so",
    "lib/libTallyformRuntime.so",
    "lib/cmake/TallyformRuntime/TallyformRuntimeConfig.cmake",
    "include/TallyformRuntime/geometry/GeometryEngine.h",
    "include/TallyformRuntime/core/Impl_handle.h",
]


def fail(message):
    print("install test: " + message)
    sys.exit(1)


def user_environment(**extra):
    # A user's shell: none of the tests' import or plugin paths.
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("QML2_IMPORT_PATH", "QML_IMPORT_PATH", "QT_PLUGIN_PATH", "LD_LIBRARY_PATH")}
    environment.update(extra)
    return environment


def main(build, page, maker, runner):
    scratch = tempfile.mkdtemp(prefix="install-test-")
    made = os.path.join(scratch, "made")
    subprocess.run(["cmake", "--install", build, "--prefix", made], check=True, stdout=subprocess.DEVNULL)
    for path in INSTALLED:
        if not os.path.exists(os.path.join(made, path)):
            fail("%s was not installed" % path)
    for folder, _, files in os.walk(made):
        for name in files:
            if name.endswith(".cmake") or name == "qmldir" or name.endswith(".qmltypes"):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for origin in (os.path.realpath(build), made):
                    if origin in text:
                        fail("%s names %s" % (os.path.join(folder, name), origin))
    prefix = os.path.join(scratch, "moved")
    shutil.move(made, prefix)

    version = subprocess.run([os.path.join(prefix, "bin", "TallyformforTerrix"), "--version"],
                             env=user_environment(QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True)
    if version.returncode != 0 or "Tallyform" not in version.stdout:
        fail("the installed program's --version: %d %r" % (version.returncode, version.stdout + version.stderr))

    consumer = os.path.join(scratch, "consumer")
    subprocess.run(["cmake", "-S", os.path.join(HERE, "consumer"), "-B", consumer, "-G", "Ninja",
                    "-DCMAKE_PREFIX_PATH=" + prefix], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", consumer], check=True, stdout=subprocess.DEVNULL)
    projected = subprocess.run([os.path.join(consumer, "consumer")], env=user_environment(),
                               capture_output=True, text=True)
    print("consumer: " + projected.stdout.strip())
    if projected.returncode != 0:
        fail("the consumer's projection: " + projected.stdout + projected.stderr)

    status = page_examples.run(page, maker, [runner],
                               user_environment(QML2_IMPORT_PATH=os.path.join(prefix, "lib", "qml")))
    if status != 0:
        fail("the page's examples from the install failed (%d)" % status)

    provider = subprocess.run([runner, "-input", os.path.join(HERE, "tst_installed_map_provider.qml")],
                              env=user_environment(QT_PLUGIN_PATH=os.path.join(prefix, "lib", "qt5", "plugins")))
    if provider.returncode != 0:
        fail("the installed map provider was not found (%d)" % provider.returncode)
    shutil.rmtree(scratch)
    print("install test: passed")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
