// The people, classes and codes that the services know, read from one JSON file. Passwords are kept only as digests.
import { randomBytes, scryptSync, timingSafeEqual } from 'node:crypto';
import { readFileSync } from 'node:fs';

const collections = ['users', 'students', 'teachers', 'classes', 'codes'];

export class FixtureError extends Error {}

function digest(password, salt = randomBytes(16)) {
    return { salt, hash: scryptSync(password, salt, 32) };
}

/// Holds the fixtures of one run. Accounts made on the sign-up page join `users` until the services stop.
export class Fixtures {
    constructor(data) {
        if (typeof data !== 'object' || data === null || Array.isArray(data))
            throw new FixtureError('the fixtures must be one JSON object');
        for (const key of Object.keys(data))
            if (!collections.includes(key))
                throw new FixtureError(`the fixtures have no collection "${key}"; they have ${collections.join(', ')}`);
        for (const key of collections) {
            const entries = data[key] ?? [];
            if (!Array.isArray(entries) || entries.some((entry) => typeof entry !== 'object' || entry === null))
                throw new FixtureError(`"${key}" must be a list of objects`);
            this[key] = structuredClone(entries);
        }
        this.passwords = new Map();
        this.deleted = new Set();
        const users = this.users;
        this.users = [];
        users.forEach((user, index) => this.addUser(user, `users[${index}]`));
    }

    static read(file) {
        let text;
        try {
            text = readFileSync(file, 'utf8');
        } catch (error) {
            throw new FixtureError(`${file} cannot be read: ${error.message}`);
        }
        try {
            return new Fixtures(JSON.parse(text));
        } catch (error) {
            throw new FixtureError(`${file}: ${error.message}`);
        }
    }

    /// Adds an account, whose `id`, `username` and `password` are required and whose other fields are kept as they are.
    addUser(user, where = 'the new user') {
        for (const field of ['id', 'username', 'password'])
            if (typeof user?.[field] !== 'string' || user[field] === '')
                throw new FixtureError(`${where} needs a text "${field}"`);
        if (this.user(user.id) || this.userNamed(user.username))
            throw new FixtureError(`${where}: there is already a user "${user.id}" or "${user.username}"`);
        const { password, ...kept } = user;
        this.passwords.set(user.id, digest(password));
        this.users.push(kept);
        return kept;
    }

    /// Gives an anonymous account its user name and password, which make it a real account.
    upgradeUser(id, username, password) {
        const user = this.user(id);
        if (!user) throw new FixtureError(`there is no user "${id}"`);
        if (this.userNamed(username)) throw new FixtureError(`there is already a user "${username}"`);
        user.username = username;
        delete user.stub;
        this.passwords.set(id, digest(password));
        return user;
    }

    /// Deletes an account for good: it can no longer sign in, and its tokens are refused (see `isDeleted`).
    deleteUser(id) {
        const at = this.users.findIndex((user) => user.id === id);
        if (at < 0) throw new FixtureError(`there is no user "${id}"`);
        this.users.splice(at, 1);
        this.passwords.delete(id);
        this.deleted.add(id);
    }

    isDeleted(id) {
        return this.deleted.has(id);
    }

    user(id) {
        return this.users.find((user) => user.id === id);
    }

    userNamed(username) {
        const wanted = String(username).toLowerCase();
        return this.users.find((user) => user.username.toLowerCase() === wanted);
    }

    /// The user whose name and password these are, or nothing.
    signIn(username, password) {
        const user = this.userNamed(username ?? '');
        if (!user || typeof password !== 'string') return undefined;
        const { salt, hash } = this.passwords.get(user.id);
        return timingSafeEqual(digest(password, salt).hash, hash) ? user : undefined;
    }
}
