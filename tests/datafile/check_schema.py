#!/usr/bin/env python3
"""Holds diagram files to docs/diagram.schema.json.

    check_schema.py SCHEMA [--valid FILE...] [--invalid FILE...]

Every file after --valid must pass the schema, every file after --invalid must fail it. Prints
each file that does not and exits with 1; exits with 2 when the schema itself is not sound.
"""
import json
import sys

import jsonschema


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    try:
        validator_class.check_schema(schema)
    except jsonschema.exceptions.SchemaError as error:
        print(f"{argv[1]}: not a sound schema: {error.message}", file=sys.stderr)
        return 2
    validator = validator_class(schema)

    expect_valid = None
    faults = 0
    checked = 0
    for arg in argv[2:]:
        if arg in ("--valid", "--invalid"):
            expect_valid = arg == "--valid"
            continue
        if expect_valid is None:
            print(f"{arg}: give --valid or --invalid first", file=sys.stderr)
            return 2
        with open(arg, encoding="utf-8") as f:
            document = json.load(f)
        errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
        checked += 1
        if expect_valid and errors:
            faults += 1
            for error in errors:
                where = "/".join(str(p) for p in error.absolute_path) or "(document)"
                print(f"{arg}: the schema refuses {where}: {error.message}")
        elif not expect_valid and not errors:
            faults += 1
            print(f"{arg}: the schema takes a file it should refuse")
    print(f"{checked} files checked, {faults} disagree")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
