// The account host's user backend: who is signed in, the students' records, the classes and their codes, and a
// student's own token for the cloud. The caller is the subject of the bearer token, a user of the fixtures whose
// record is in "teachers" (teachers and parents) or in "students".
import { HttpError, PlainText } from './standin.js';

const api = '/api/v2';

const studentRecord = ({ id, identifier }) => ({ id, identifier });
const teacherRecord = ({ id, first_name, last_name, email }) => ({ id, first_name, last_name, email });

function requireJson(request) {
    const type = request.headers['content-type'] ?? '';
    if (!/^application\/json(;|$)/.test(type)) throw new HttpError(415, 'the body must be application/json');
}

/// The one text member that a body must have.
function textMember(body, name) {
    const value = body?.[name];
    if (typeof value !== 'string' || value === '') throw new HttpError(400, `the body needs a text "${name}"`);
    return value;
}

/// `profileToken(callerClaims, studentId)` issues a student's own access token for the cloud.
export function addAccountRoutes(standIn, { profileToken }) {
    const { fixtures } = standIn;
    const student = (id) => fixtures.students.find((s) => s.id === id);
    const teacher = (id) => fixtures.teachers.find((t) => t.id === id);
    const classOf = (id) => fixtures.classes.find((c) => c.id === id);
    const teaches = (user, group) => (group.teachers ?? []).includes(user.sub);
    const belongsTo = (user, group) => teaches(user, group) || (group.students ?? []).includes(user.sub);

    /// The class as it travels: its students in the class's order, those with no record left out.
    const groupInfo = (group) => ({
        id: group.id,
        name: group.name,
        code: group.code,
        profiles: (group.students ?? []).map(student).filter(Boolean).map(studentRecord),
    });

    /// A student that the caller may see: the student in person, or a teacher of one of the student's classes.
    function reachableStudent(user, id) {
        const found = student(id);
        if (!found) throw new HttpError(404, 'there is no such student');
        const teachesIt = fixtures.classes.some((c) => teaches(user, c) && (c.students ?? []).includes(id));
        if (user.sub !== id && !teachesIt) throw new HttpError(403, 'the student is in none of your classes');
        return found;
    }

    function classTaughtBy(user, id) {
        const group = classOf(id);
        if (!group) throw new HttpError(404, 'there is no such class');
        if (!teaches(user, group)) throw new HttpError(403, 'you do not teach this class');
        return group;
    }

    standIn.route('GET', `${api}/users/me`, {}, ({ user }) => {
        const found = teacher(user.sub);
        if (!found) throw new HttpError(404, 'the signed-in user has no teacher or parent record');
        return teacherRecord(found);
    });

    standIn.route('GET', `${api}/profiles/me`, {}, ({ user }) => {
        const found = student(user.sub);
        if (!found) throw new HttpError(404, 'the signed-in user has no student record');
        return studentRecord(found);
    });

    standIn.route('GET', `${api}/profiles/{id}`, {}, ({ user, params }) =>
        studentRecord(reachableStudent(user, params.id)));

    standIn.route('PUT', `${api}/profiles/{id}`, {}, ({ request, user, params, body }) => {
        requireJson(request);
        const found = reachableStudent(user, params.id);
        if (textMember(body, 'id') !== params.id) throw new HttpError(400, 'the body is another student\'s');
        found.identifier = textMember(body, 'identifier');
        return studentRecord(found);
    });

    standIn.route('GET', `${api}/profiles/{id}/token`, {}, async ({ user, params }) => {
        const found = reachableStudent(user, params.id);
        return new PlainText(await profileToken(user, found.id));
    });

    standIn.route('GET', `${api}/groups`, {}, ({ user }) =>
        fixtures.classes.filter((c) => belongsTo(user, c)).map(groupInfo));

    standIn.route('GET', `${api}/groups/{id}`, {}, ({ user, params }) => {
        const group = classOf(params.id);
        if (!group) throw new HttpError(404, 'there is no such class');
        if (!belongsTo(user, group)) throw new HttpError(403, 'you are not in this class');
        return groupInfo(group);
    });

    standIn.route('POST', `${api}/groups/join`, {}, ({ request, user, body }) => {
        requireJson(request);
        const code = textMember(body, 'group_code');
        if (!student(user.sub)) throw new HttpError(403, 'only a student joins a class');
        const group = fixtures.classes.find((c) => c.code === code);
        if (!group) throw new HttpError(404, 'no class has this code');
        group.students ??= [];
        if (!group.students.includes(user.sub)) group.students.push(user.sub);
        return groupInfo(group);
    });

    // A test takes a student out of a class again, so that the student may join it anew by its code.
    standIn.route('DELETE', '/control/classes/{id}/students/{student}', { auth: 'none' }, ({ params }) => {
        const group = classOf(params.id);
        if (!group) throw new HttpError(404, 'there is no such class');
        group.students = (group.students ?? []).filter((id) => id !== params.student);
    });

    standIn.route('POST', `${api}/groups/{id}/profiles`, {}, ({ request, user, params, body }) => {
        requireJson(request);
        const group = classTaughtBy(user, params.id);
        const id = textMember(body, 'profile_id');
        if (!student(id)) throw new HttpError(404, 'there is no such student');
        group.students ??= [];
        if (!group.students.includes(id)) group.students.push(id);
        return groupInfo(group);
    });
}
