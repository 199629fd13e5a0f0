"""What the command lines of the Python scripts share, as scripts/trees.sh
does for the shell scripts: a wrong command line says what is wrong, then
the usage, and exits 2; an option is given once, since which of two values
was meant cannot be told."""

import argparse
import sys


class Parser(argparse.ArgumentParser):
    """A parser whose errors end as every script's wrong command line does."""

    def __init__(self, prog, usage):
        super().__init__(prog=prog, usage=usage, add_help=False)
        self.usage_line = usage
        self.given = {}

    def error(self, message):
        sys.stderr.write("%s: %s\n%s\n" % (self.prog, message, self.usage_line))
        sys.exit(2)

    def add_option(self, *names, **settings):
        """An option with a value, refused when it is given a second time."""
        return self.add_argument(*names, action=Once, **settings)


class Once(argparse.Action):
    """Keeps an option's value, and refuses the option given again."""

    def __call__(self, parser, namespace, values, option_string=None):
        first = parser.given.get(self.dest)
        if first is not None:
            parser.error("%s given twice ('%s' and '%s')" % (option_string, first, values))
        parser.given[self.dest] = values
        setattr(namespace, self.dest, values)
