#!/usr/bin/env python3

# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

"""tools/doccheck on a small tree of its own, configured by CMake: documents
that name only what is there pass, and each kind of wrong name fails, named
in the report.
Usage: doccheck_test.py DOCCHECK"""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

DOCCHECK = sys.argv.pop(1) if len(sys.argv) > 1 else 'tools/doccheck'

# A tree with a test defined each way the project defines them: a plain
# add_test, a helper function's name argument, and a name built from each
# globbed scenario file's stem; and two that only CMake can tell: a name held
# in a variable, and a test that only an option left off would add.
CMAKE = textwrap.dedent('''\
    cmake_minimum_required(VERSION 3.22)
    project(widget LANGUAGES CXX)
    enable_testing()
    add_library(widget_core STATIC core.cpp)
    add_test(NAME plain_check COMMAND true) # add_test(NAME commented_out COMMAND true)
    function(add_unit_test name)
        add_executable(${name} ${name}.cpp)
        add_test(NAME ${name} COMMAND ${name})
    endfunction()
    add_unit_test(tst_alpha)
    function(add_story_test story)
        get_filename_component(stem ${story} NAME_WE)
        add_test(NAME story_${stem} COMMAND replay ${story})
    endfunction()
    file(GLOB stories RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/stories/*.scn)
    foreach(story IN LISTS stories)
        add_story_test(${story})
    endforeach()
    set(held_name held_check)
    add_test(NAME ${held_name} COMMAND true)
    option(WITH_EXTRA "" OFF)
    if(WITH_EXTRA)
        add_test(NAME extra_check COMMAND true)
    endif()
    ''')

FILES = {
    'CMakeLists.txt': CMAKE,
    'core.cpp': '',
    'tst_alpha.cpp': 'int main() { return 0; }\n',
    'tools/web': '',
    'tools/webdriver/package.json': '{}',
    'stories/first_story.scn': '',
    'docs/guide.md': '# Guide\n\n## Adding a story\n\nNothing here.\n',
    'docs/picture.png': '',
}

GOOD = textwrap.dedent('''\
    # Widget

    ![The window](docs/picture.png)

    Build the page with `tools/web`, or `tools/web --fast`; its driver is in `tools/webdriver/`.
    The tests `plain_check`, `tst_alpha`, `story_first_story` and `held_check` run in CTest,
    added by `add_unit_test` and `add_story_test`, and `widget_core` is a library. Read [the guide](docs/guide.md#adding-a-story); every story
    is a `stories/*.scn`, one of them stories/first_story.scn, each `stories/NAME.scn`.
    Pages open at `build/web/page.html` or `/usr/share/widget/page.html`; `#include "core/x.h"`.

    ```sh
    tools/web
    ctest --test-dir build -R '^story_' -j2
    ctest --test-dir build -R story_NAME
    ```
    ''')


def write_tree(root, readme, guide_extra=''):
    for name, text in FILES.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as file:
            file.write(text + (guide_extra if name == 'docs/guide.md' else ''))
    with open(os.path.join(root, 'README.md'), 'w', encoding='utf-8') as file:
        file.write(readme)


def configure(root, build, *options):
    subprocess.run(['cmake', '-S', root, '-B', os.path.join(root, build), *options],
                   check=True, capture_output=True)


def doccheck(root, *options):
    result = subprocess.run([DOCCHECK, *options, root], capture_output=True, text=True)
    return result.returncode, result.stderr


class DocCheck(unittest.TestCase):
    # One tree, configured once in build/test as a contributor would; each
    # case writes its own documents.
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = cls.folder.name
        write_tree(cls.root, GOOD)
        configure(cls.root, 'build/test')

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_on(self, readme, guide_extra=''):
        write_tree(self.root, readme, guide_extra)
        return doccheck(self.root)

    def test_documents_naming_what_is_there_pass(self):
        status, report = self.run_on(GOOD)
        self.assertEqual((status, report), (0, ''))

    # Each row: (name, what the README says instead, what the guide adds, the
    # word the report must name).
    wrong = [
        ('a tool that is not there', 'Build the page with `tools/webb`.', '', 'tools/webb'),
        ('a tool in a code block', '```sh\ntools/wbe --fast\n```\n', '', 'tools/wbe'),
        ('a path in running text', 'See tools/nothing/here for more.', '', 'tools/nothing/here'),
        ('a folder under a placeholder', 'Each `tests/NAME.scn` is a story.', '', 'tests/NAME.scn'),
        ('a path in a guide', '', 'Run `tools/missing`.\n', 'tools/missing'),
        ('a test name no add_test defines', 'The test `tst_alpah` runs.', '', 'tst_alpah'),
        ('a test the commented-out add_test defines', 'The test `commented_out`.', '', 'commented_out'),
        ('a story test with no story file', 'The test `story_second_story`.', '', 'story_second_story'),
        ('any name, beside one held in a variable', 'The test `other_check`.', '', 'other_check'),
        ('a test only an option left off adds', 'The test `extra_check`.', '', 'extra_check'),
        ('a ctest regex matching no test', '```sh\nctest --test-dir build -R web_\n```\n', '', '-R web_'),
        ('a link to a missing file', 'Read [it](docs/guid.md).', '', 'docs/guid.md'),
        ('a link to a missing heading', 'Read [it](docs/guide.md#adding-a-storey).', '', '#adding-a-storey'),
        ('a picture that is not there', '![The window](docs/pictures.png)', '', 'docs/pictures.png'),
    ]

    def test_each_wrong_name_fails_and_is_named(self):
        for name, readme, guide_extra, named in self.wrong:
            with self.subTest(name):
                status, report = self.run_on(GOOD + '\n' + readme + '\n', guide_extra)
                self.assertEqual(status, 1, report)
                self.assertIn(named, report)
                self.assertEqual(len(report.strip().splitlines()), 1, report)


class BuildFolders(unittest.TestCase):
    """The folders asked: every configured one under build/, or those named;
    none at all fails rather than passing every name."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        write_tree(self.root, GOOD + '\nThe test `extra_check`.\n')
        configure(self.root, 'build/test')

    def tearDown(self):
        self.folder.cleanup()

    def test_each_configured_folder_is_asked(self):
        configure(self.root, 'build/extra', '-DWITH_EXTRA=ON')
        self.assertEqual(doccheck(self.root), (0, ''))
        status, report = doccheck(self.root, '--build', os.path.join(self.root, 'build/test'))
        self.assertEqual(status, 1, report)
        self.assertIn('extra_check', report)

    def test_no_folder_to_ask_fails(self):
        shutil.rmtree(os.path.join(self.root, 'build'))
        status, report = doccheck(self.root)
        self.assertEqual(status, 1, report)
        self.assertIn('no configured build folder', report)
        status, report = doccheck(self.root, '--build', os.path.join(self.root, 'nowhere'))
        self.assertEqual(status, 1, report)
        self.assertIn('not a configured build folder', report)


if __name__ == '__main__':
    unittest.main()
