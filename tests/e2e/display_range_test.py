#!/usr/bin/env python3
"""The display numbers the end-to-end cases take: ORVEX_E2E_DISPLAYS read as a range, and a
session's X server started on a number of that range.

Usage: display_range_test.py
"""
import os
import random
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402


class DisplayRange(unittest.TestCase):
    def test_text_to_numbers(self):
        cases = {"4000-4999": range(4000, 5000), " 7 - 7 ": range(7, 8), "0-65535": range(65536)}
        for text, numbers in cases.items():
            with self.subTest(text):
                self.assertEqual(e2e.display_range(text), numbers)

    def test_what_is_not_a_range_is_refused_with_the_variable_named(self):
        for text in ("", "4000", "4999-4000", "a-b", "-1-5", "10-65536", "1,2"):
            with self.subTest(text):
                with self.assertRaisesRegex(ValueError, "ORVEX_E2E_DISPLAYS"):
                    e2e.display_range(text)

    def test_the_server_takes_a_number_of_the_range(self):
        free = [number for number in range(20000, 30000)
                if not os.path.exists(f"/tmp/.X{number}-lock")
                and not os.path.exists(f"/tmp/.X11-unix/X{number}")]
        number = random.choice(free)
        session = e2e.Session("display_range", "/bin/true", "/bin/true")
        try:
            with mock.patch.dict(os.environ, ORVEX_E2E_DISPLAYS=f"{number}-{number}"):
                session.start_display()
            self.assertEqual(session.env["DISPLAY"], f":{number}")
            self.assertEqual(e2e.lock_owner(number), session.processes[0].pid)
        finally:
            session.close()


if __name__ == "__main__":
    unittest.main()
